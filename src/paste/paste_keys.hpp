// Which keys paste in the focused window. Most programs paste with Ctrl+V;
// terminal emulators keep Ctrl+V for the terminal itself and paste with
// Ctrl+Shift+V, and xterm and urxvt with Shift+Insert, which pastes the
// primary selection. The window is known by its class names (on X11 the two
// halves of WM_CLASS); the user may name more classes and their keys.
#pragma once

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/key_injector.hpp"

namespace bv::paste {

using platform::PasteKeys;

// "Ctrl+V", "Ctrl+Shift+V", "Shift+Insert".
std::string_view paste_keys_name(PasteKeys keys);
std::optional<PasteKeys> parse_paste_keys(std::string_view name);

// Shift+Insert in xterm and urxvt pastes the primary selection, so the text
// must be there too, not only on the clipboard.
constexpr bool reads_primary_selection(PasteKeys keys) { return keys == PasteKeys::shift_insert; }

struct PasteKeyRule {
  std::string window_class;  // compared without regard to case
  PasteKeys keys = PasteKeys::ctrl_v;
};

// The user's rules first, then the terminals we know, else Ctrl+V.
PasteKeys paste_keys_for(std::span<const std::string> window_classes,
                         std::span<const PasteKeyRule> user_rules);

// The user's rules, one a line: a window class, "=", the keys' name; blank
// lines are skipped. Fails with the first line that is not a rule.
Result<std::vector<PasteKeyRule>> parse_paste_key_rules(std::string_view text);

// The user's rules as the pages last set them, for the paste threads.
class PasteKeyChoice {
 public:
  void set_rules(std::vector<PasteKeyRule> rules);
  PasteKeys choose(std::span<const std::string> window_classes) const;

 private:
  mutable std::mutex mutex_;
  std::vector<PasteKeyRule> rules_;
};

}  // namespace bv::paste

// Simulated key presses, as if the user typed them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace bv::platform {

// The keys that paste in the focused window (see paste/paste_keys.hpp).
enum class PasteKeys { ctrl_v, ctrl_shift_v, shift_insert };

// Callable from any thread; calls are serialised inside.
class KeyInjector {
 public:
  virtual ~KeyInjector() = default;

  // Presses the paste keys in the application that has the keyboard focus:
  // the modifiers down, the key that types "v" in the current layout (or
  // Insert), the modifiers up. A Shift, Alt or Super the user still holds
  // is released first, so the paste does not turn into another shortcut.
  virtual Status send_paste_keys(PasteKeys keys) = 0;
  Status send_paste_keys() { return send_paste_keys(PasteKeys::ctrl_v); }

  // The class names of the window that has the keyboard focus, as the
  // desktop knows them (on X11 both halves of WM_CLASS); empty when there
  // is none or it has none.
  virtual std::vector<std::string> focused_window_classes() = 0;
};

// Opens a connection of its own to the desktop.
Result<std::unique_ptr<KeyInjector>> create_key_injector();

}  // namespace bv::platform

/*
 * Picks the paste keys for a window from its class names, and turns the user's rule text into
 * rules. parse_paste_key_rules yields the list that PasteKeyChoice::set_rules stores; choose then
 * runs paste_keys_for on that list under the same mutex, so rules may be replaced while another
 * thread is choosing. Class names and key names are compared in lower case and as whole strings,
 * so "xterm" does not match "xterm-256color".
 */
#include "paste/paste_keys.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace bv::paste {

namespace {

struct KnownTerminal {
  std::string_view window_class;  // lower case
  PasteKeys keys;
};

// WM_CLASS names (instance or class) of the terminal emulators we know.
constexpr std::array known_terminals{
    KnownTerminal{"xterm", PasteKeys::shift_insert},
    KnownTerminal{"urxvt", PasteKeys::shift_insert},
    KnownTerminal{"rxvt", PasteKeys::shift_insert},
    KnownTerminal{"rxvt-unicode", PasteKeys::shift_insert},
    KnownTerminal{"gnome-terminal", PasteKeys::ctrl_shift_v},
    KnownTerminal{"gnome-terminal-server", PasteKeys::ctrl_shift_v},
    KnownTerminal{"org.gnome.console", PasteKeys::ctrl_shift_v},
    KnownTerminal{"kgx", PasteKeys::ctrl_shift_v},
    KnownTerminal{"org.gnome.ptyxis", PasteKeys::ctrl_shift_v},
    KnownTerminal{"konsole", PasteKeys::ctrl_shift_v},
    KnownTerminal{"yakuake", PasteKeys::ctrl_shift_v},
    KnownTerminal{"xfce4-terminal", PasteKeys::ctrl_shift_v},
    KnownTerminal{"tilix", PasteKeys::ctrl_shift_v},
    KnownTerminal{"terminator", PasteKeys::ctrl_shift_v},
    KnownTerminal{"alacritty", PasteKeys::ctrl_shift_v},
    KnownTerminal{"kitty", PasteKeys::ctrl_shift_v},
    KnownTerminal{"org.wezfurlong.wezterm", PasteKeys::ctrl_shift_v},
    KnownTerminal{"wezterm", PasteKeys::ctrl_shift_v},
    KnownTerminal{"foot", PasteKeys::ctrl_shift_v},
    KnownTerminal{"footclient", PasteKeys::ctrl_shift_v},
    KnownTerminal{"mate-terminal", PasteKeys::ctrl_shift_v},
    KnownTerminal{"lxterminal", PasteKeys::ctrl_shift_v},
    KnownTerminal{"qterminal", PasteKeys::ctrl_shift_v},
    KnownTerminal{"sakura", PasteKeys::ctrl_shift_v},
    KnownTerminal{"terminology", PasteKeys::ctrl_shift_v},
    KnownTerminal{"guake", PasteKeys::ctrl_shift_v},
    KnownTerminal{"tilda", PasteKeys::ctrl_shift_v},
    KnownTerminal{"deepin-terminal", PasteKeys::ctrl_shift_v},
    KnownTerminal{"st", PasteKeys::ctrl_shift_v},
    KnownTerminal{"st-256color", PasteKeys::ctrl_shift_v},
    KnownTerminal{"cool-retro-term", PasteKeys::ctrl_shift_v},
    KnownTerminal{"hyper", PasteKeys::ctrl_shift_v},
    KnownTerminal{"com.raggesilver.blackbox", PasteKeys::ctrl_shift_v},
    KnownTerminal{"contour", PasteKeys::ctrl_shift_v},
    KnownTerminal{"ghostty", PasteKeys::ctrl_shift_v},
    KnownTerminal{"com.mitchellh.ghostty", PasteKeys::ctrl_shift_v},
    KnownTerminal{"rio", PasteKeys::ctrl_shift_v},
};

// Read in both directions: a value missing here would be shown as "Ctrl+V" and could not be parsed
// from text.
constexpr std::array key_names{
    std::pair{PasteKeys::ctrl_v, std::string_view("Ctrl+V")},
    std::pair{PasteKeys::ctrl_shift_v, std::string_view("Ctrl+Shift+V")},
    std::pair{PasteKeys::shift_insert, std::string_view("Shift+Insert")},
};

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for negative values, which bytes above 127 are
  // where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  // Counting '\r' as blank lets rule text with "\r\n" line ends parse, since lines are split at
  // '\n' only.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string_view paste_keys_name(PasteKeys keys) {
  for (const auto& [k, name] : key_names) {
    if (k == keys) return name;
  }
  return "Ctrl+V";
}

// Ignores case and outer blanks, so " ctrl+v " is accepted; inner blanks are kept, so "Ctrl + V"
// gives nullopt.
std::optional<PasteKeys> parse_paste_keys(std::string_view name) {
  const std::string wanted = lower(trimmed(name));
  for (const auto& [keys, known] : key_names) {
    if (lower(known) == wanted) return keys;
  }
  return std::nullopt;
}

// The order of the rules decides, not that of the window's classes: the first rule naming any of
// them wins. A window with class "XTerm" gets Shift+Insert from the table, but a user rule for
// "xterm" with Ctrl+V overrides that.
PasteKeys paste_keys_for(std::span<const std::string> window_classes,
                         std::span<const PasteKeyRule> user_rules) {
  std::vector<std::string> names;
  for (const std::string& c : window_classes) names.push_back(lower(c));
  const auto named = [&](std::string_view c) {
    return std::find(names.begin(), names.end(), c) != names.end();
  };
  for (const PasteKeyRule& rule : user_rules) {
    if (named(lower(rule.window_class))) return rule.keys;
  }
  // Table entries are compared as written against lowered names, so an entry with a capital letter
  // would never match.
  for (const KnownTerminal& terminal : known_terminals) {
    if (named(terminal.window_class)) return terminal.keys;
  }
  return PasteKeys::ctrl_v;
}

Result<std::vector<PasteKeyRule>> parse_paste_key_rules(std::string_view text) {
  std::vector<PasteKeyRule> rules;
  while (!text.empty()) {
    // Without a further '\n', find gives npos and the minimum turns it into the rest of the text.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    // Also drops the '\n', but never more than is left: for a last line of 8 characters, end + 1
    // is 9 and the minimum keeps it at 8.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    // Splits at the last "=", as no key name contains one; "a=b=Ctrl+V" therefore names the class
    // "a=b".
    const std::size_t equals = line.rfind('=');
    const std::string_view window_class =
        equals == std::string_view::npos ? "" : trimmed(line.substr(0, equals));
    const auto keys =
        equals == std::string_view::npos ? std::nullopt : parse_paste_keys(line.substr(equals + 1));
    // A line without "=" ends up here too, with an empty class and no keys. One bad line fails the
    // whole text, and the rules read before it are dropped.
    if (window_class.empty() || !keys) {
      return error("not a paste key rule: \"" + std::string(line) +
                   "\" (write a window class, \"=\" and Ctrl+V, Ctrl+Shift+V or Shift+Insert)");
    }
    rules.push_back({std::string(window_class), *keys});
  }
  return rules;
}

void PasteKeyChoice::set_rules(std::vector<PasteKeyRule> rules) {
  std::lock_guard lock(mutex_);
  rules_ = std::move(rules);
}

PasteKeys PasteKeyChoice::choose(std::span<const std::string> window_classes) const {
  // Held for the whole lookup, because paste_keys_for reads rules_ through a span that set_rules
  // would otherwise pull away.
  std::lock_guard lock(mutex_);
  return paste_keys_for(window_classes, rules_);
}

}  // namespace bv::paste

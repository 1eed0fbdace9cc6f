/*
 * Sends a parsed combination to one of two places: the shortcut service when it has a main key,
 * the modifier target when it has none.
 */
#include "hotkey/registration.hpp"

#include <string>

#include "hotkey/combo.hpp"

namespace bv::hotkey {

Status register_hotkey(platform::GlobalShortcuts& shortcuts, ModifierTarget& target,
                       std::string_view combo) {
  auto parsed = parse_combo(combo);
  if (!parsed) return parsed.error();
  // Text that does not parse has already returned, leaving the earlier hotkey active.
  shortcuts.unregister_all();
  target.set(std::nullopt);
  if (!parsed->key) {
    // Reached by text such as "+", after both kinds of hotkey were cleared.
    if (!parsed->modifiers.any()) return error("empty hotkey: " + std::string(combo));
    target.set(parsed->modifiers);
    return {};
  }
  return shortcuts.register_shortcut({parsed->modifiers, *parsed->key});
}

Status unregister_hotkey(platform::GlobalShortcuts& shortcuts, ModifierTarget& target,
                         std::string_view combo) {
  auto parsed = parse_combo(combo);
  if (!parsed) return parsed.error();
  if (!parsed->key) {
    // Only one modifier-only target exists, whichever modifiers were named.
    target.set(std::nullopt);
    return {};
  }
  return shortcuts.unregister_shortcut({parsed->modifiers, *parsed->key});
}

}  // namespace bv::hotkey

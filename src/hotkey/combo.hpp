// Hotkey combination text, as the pages write it ("Ctrl+Shift+Space"): the
// grammar shared by registering and unregistering.
#pragma once

#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "platform/keys.hpp"

namespace bv::hotkey {

struct Combo {
  platform::Modifiers modifiers;
  // Absent for a modifier-only combination such as "Ctrl+Shift".
  std::optional<platform::VirtualKey> key;
  friend bool operator==(const Combo&, const Combo&) = default;
};

// Pieces between plus signs, trimmed, letter case ignored, in any order;
// empty pieces are skipped and the last key named wins. "Num+" is the
// keypad plus key. Fails with "unknown key: {piece}" for anything else.
Result<Combo> parse_combo(std::string_view text);

// The key a name stands for ("SPACE", "F13", "NUM7", "["), in upper case.
std::optional<platform::VirtualKey> key_by_name(std::string_view upper_name);

}  // namespace bv::hotkey

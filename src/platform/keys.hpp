// The vocabulary of keys shared by the hotkey logic and every backend: keys
// are named by their Windows virtual-key codes, which every backend maps its
// own key codes onto, so combinations and key states mean the same thing on
// every desktop.
#pragma once

#include <bitset>
#include <cstdint>

namespace bv::platform {

using VirtualKey = std::uint8_t;

// The keys held at one moment, indexed by virtual-key code.
using KeySet = std::bitset<256>;

struct Modifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  bool win = false;  // the Windows, Super or Command key

  bool any() const { return ctrl || shift || alt || win; }
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

namespace vk {

inline constexpr VirtualKey backspace = 8;
inline constexpr VirtualKey tab = 9;
inline constexpr VirtualKey enter = 13;
inline constexpr VirtualKey caps_lock = 20;
inline constexpr VirtualKey escape = 27;
inline constexpr VirtualKey space = 32;
inline constexpr VirtualKey page_up = 33;
inline constexpr VirtualKey page_down = 34;
inline constexpr VirtualKey end = 35;
inline constexpr VirtualKey home = 36;
inline constexpr VirtualKey left = 37;
inline constexpr VirtualKey up = 38;
inline constexpr VirtualKey right = 39;
inline constexpr VirtualKey down = 40;
inline constexpr VirtualKey insert = 45;
inline constexpr VirtualKey del = 46;
inline constexpr VirtualKey digit0 = 48;  // ..digit0 + 9
inline constexpr VirtualKey a = 65;       // ..a + 25
inline constexpr VirtualKey left_win = 91;
inline constexpr VirtualKey right_win = 92;
inline constexpr VirtualKey numpad0 = 96;  // ..numpad0 + 9
inline constexpr VirtualKey numpad_multiply = 106;
inline constexpr VirtualKey numpad_add = 107;
inline constexpr VirtualKey numpad_subtract = 109;
inline constexpr VirtualKey numpad_decimal = 110;
inline constexpr VirtualKey numpad_divide = 111;
inline constexpr VirtualKey f1 = 112;  // ..f1 + 23
inline constexpr VirtualKey numpad_equal = 146;
inline constexpr VirtualKey left_shift = 160;
inline constexpr VirtualKey right_shift = 161;
inline constexpr VirtualKey left_ctrl = 162;
inline constexpr VirtualKey right_ctrl = 163;
inline constexpr VirtualKey left_alt = 164;
inline constexpr VirtualKey right_alt = 165;
inline constexpr VirtualKey semicolon = 186;
inline constexpr VirtualKey equal = 187;
inline constexpr VirtualKey comma = 188;
inline constexpr VirtualKey minus = 189;
inline constexpr VirtualKey period = 190;
inline constexpr VirtualKey slash = 191;
inline constexpr VirtualKey backquote = 192;
inline constexpr VirtualKey bracket_left = 219;
inline constexpr VirtualKey backslash = 220;
inline constexpr VirtualKey bracket_right = 221;
inline constexpr VirtualKey quote = 222;

}  // namespace vk

}  // namespace bv::platform

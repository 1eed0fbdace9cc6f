#include "platform/linux/kde.key_codes.hpp"

#include <array>

namespace bv::platform::linux_backend {

namespace {

struct NamedKey {
  VirtualKey key;
  int qt;
};

// Qt's codes of the keys that have no character of their own.
constexpr int qt_escape = 0x01000000;
constexpr int qt_f1 = 0x01000030;

constexpr std::array<NamedKey, 31> named_keys = {{
    {vk::escape, qt_escape},
    {vk::tab, 0x01000001},
    {vk::backspace, 0x01000003},
    {vk::enter, 0x01000004},  // Return: the main block's key
    {vk::insert, 0x01000006},
    {vk::del, 0x01000007},
    {vk::home, 0x01000010},
    {vk::end, 0x01000011},
    {vk::left, 0x01000012},
    {vk::up, 0x01000013},
    {vk::right, 0x01000014},
    {vk::down, 0x01000015},
    {vk::page_up, 0x01000016},
    {vk::page_down, 0x01000017},
    {vk::space, 0x20},
    {vk::quote, 0x27},
    {vk::comma, 0x2c},
    {vk::minus, 0x2d},
    {vk::period, 0x2e},
    {vk::slash, 0x2f},
    {vk::semicolon, 0x3b},
    {vk::equal, 0x3d},
    {vk::bracket_left, 0x5b},
    {vk::backslash, 0x5c},
    {vk::bracket_right, 0x5d},
    {vk::backquote, 0x60},
    // The keypad's keys are the characters they type, marked as the keypad's.
    {vk::numpad_multiply, qt_modifier::keypad | 0x2a},
    {vk::numpad_add, qt_modifier::keypad | 0x2b},
    {vk::numpad_subtract, qt_modifier::keypad | 0x2d},
    {vk::numpad_decimal, qt_modifier::keypad | 0x2e},
    {vk::numpad_divide, qt_modifier::keypad | 0x2f},
}};

std::optional<int> key_code(VirtualKey key) {
  // Letters and digits have the codes of their characters in both.
  if ((key >= vk::a && key < vk::a + 26) || (key >= vk::digit0 && key < vk::digit0 + 10)) {
    return key;
  }
  if (key >= vk::numpad0 && key < vk::numpad0 + 10) {
    return qt_modifier::keypad | (0x30 + (key - vk::numpad0));
  }
  if (key >= vk::f1 && key < vk::f1 + 24) return qt_f1 + (key - vk::f1);
  if (key == vk::numpad_equal) return qt_modifier::keypad | 0x3d;
  for (const auto& named : named_keys) {
    if (named.key == key) return named.qt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> kde_key_code(const Shortcut& shortcut) {
  auto code = key_code(shortcut.key);
  if (!code) return std::nullopt;
  const Modifiers& m = shortcut.modifiers;
  if (m.shift) *code |= qt_modifier::shift;
  if (m.ctrl) *code |= qt_modifier::control;
  if (m.alt) *code |= qt_modifier::alt;
  if (m.win) *code |= qt_modifier::meta;
  return code;
}

}  // namespace bv::platform::linux_backend

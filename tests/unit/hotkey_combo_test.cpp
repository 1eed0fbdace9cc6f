/*
 * Parses hotkey texts with parse_combo and compares the modifiers and key, or the failure message,
 * with a table. The rows fix the grammar: case, blanks, order, repeated modifiers and stray plus
 * signs do not matter, while an unknown name fails the whole text.
 */
#include <gtest/gtest.h>

#include "hotkey/combo.hpp"

namespace bv::hotkey {
namespace {

namespace vk = platform::vk;
using platform::Modifiers;

constexpr Modifiers none{};
constexpr Modifiers ctrl{.ctrl = true};
constexpr Modifiers ctrl_shift{.ctrl = true, .shift = true};

struct ComboCase {
  const char* name;
  const char* text;
  Modifiers modifiers;
  // Empty when the text holds only modifiers or nothing at all; both parse without an error.
  std::optional<platform::VirtualKey> key;
  // The test returns after checking the message, so modifiers and key are not compared in such a
  // row.
  const char* error = nullptr;  // when set, the parse fails with this
};

void PrintTo(const ComboCase& row, std::ostream* os) { *os << row.name; }

class ComboGrammar : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboGrammar, Parses) {
  const auto& c = GetParam();
  auto parsed = parse_combo(c.text);
  if (c.error) {
    ASSERT_FALSE(parsed.ok()) << c.text;
    EXPECT_EQ(parsed.message(), c.error);
    return;
  }
  ASSERT_TRUE(parsed.ok()) << parsed.message();
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(*parsed, (Combo{c.modifiers, c.key}));
}

// Plus is both separator and key: "Num+" at the end, or before another plus, is the keypad key,
// but in "Num+A" the plus separates and "num" is unknown. Where no constant is used, the code is
// counted from the first key of its run: F24 is 112 + 23 = 135, keypad 7 is 96 + 7 = 103. The
// unicode_blanks literal is split because the C of Ctrl is a hex digit and would otherwise join
// the escape before it. Error texts show the name trimmed and in lower case.
INSTANTIATE_TEST_SUITE_P(
    Texts, ComboGrammar,
    ::testing::Values(
        ComboCase{"as_written", "Ctrl+Shift+Space", ctrl_shift, vk::space},
        ComboCase{"lower_case", "ctrl+shift+space", ctrl_shift, vk::space},
        ComboCase{"blanks", "  Ctrl +\tShift +  Space ", ctrl_shift, vk::space},
        ComboCase{"unicode_blanks",
                  "\xC2\xA0"
                  "Ctrl\xE3\x80\x80+Shift+Space",
                  ctrl_shift, vk::space},
        ComboCase{"other_order", "Space+Shift+Ctrl", ctrl_shift, vk::space},
        ComboCase{"repeated_modifier", "Ctrl+ctrl+Control+Shift+Space", ctrl_shift, vk::space},
        ComboCase{"doubled_and_edge_plus", "++Ctrl++Shift+Space+", ctrl_shift, vk::space},
        ComboCase{"last_key_wins", "Ctrl+A+B", ctrl, static_cast<platform::VirtualKey>(vk::a + 1)},
        ComboCase{"modifier_only",
                  "Cmd+Option+Control",
                  {.ctrl = true, .alt = true, .win = true},
                  std::nullopt},
        ComboCase{"every_modifier_name",
                  "meta+super+win+alt+shift",
                  {.shift = true, .alt = true, .win = true},
                  std::nullopt},
        ComboCase{"empty", "", none, std::nullopt},
        ComboCase{"plus_and_blanks", "+ + ", none, std::nullopt},
        ComboCase{"unknown", "Foo", none, std::nullopt, "unknown key: foo"},
        ComboCase{"unknown_trimmed", "Ctrl+ FOO ", none, std::nullopt, "unknown key: foo"},
        ComboCase{"keypad_plus", "Num+", none, vk::numpad_add},
        ComboCase{"keypad_plus_with_modifiers", "Ctrl+Num+", ctrl, vk::numpad_add},
        ComboCase{"keypad_plus_before_modifier", "num + +Ctrl", ctrl, vk::numpad_add},
        ComboCase{"num_before_a_key", "Num+A", none, std::nullopt, "unknown key: num"},
        ComboCase{
            "keypad_digit", "Alt+num7", {.alt = true}, static_cast<platform::VirtualKey>(103)},
        ComboCase{"keypad_signs", "Num.", none, vk::numpad_decimal},
        ComboCase{"f24", "F24", none, static_cast<platform::VirtualKey>(135)},
        ComboCase{"f25", "F25", none, std::nullopt, "unknown key: f25"},
        ComboCase{"f_leading_zero", "F01", none, std::nullopt, "unknown key: f01"},
        ComboCase{"digit", "Ctrl+7", ctrl, static_cast<platform::VirtualKey>(55)},
        ComboCase{"aliases", "PgDn", none, vk::page_down},
        ComboCase{"arrow", "ArrowLeft", none, vk::left},
        ComboCase{"return", "Return", none, vk::enter},
        ComboCase{"escape", "esc", none, vk::escape},
        ComboCase{"backslash", "Ctrl+\\", ctrl, vk::backslash},
        ComboCase{"backquote", "`", none, vk::backquote},
        ComboCase{"quote_name", "Quote", none, vk::quote},
        ComboCase{"minus_sign", "Ctrl+-", ctrl, vk::minus}));

}  // namespace
}  // namespace bv::hotkey

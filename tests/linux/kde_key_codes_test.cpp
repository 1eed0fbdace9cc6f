/*
 * Checks the conversion of a shortcut into the single integer KDE uses for it, one table row per
 * case. Each row pairs a shortcut with its expected code, or with nullopt where no code may be
 * produced, and one parameterised test compares the two. A new case needs only a new row with a
 * unique name, since that name also becomes the test's name.
 */
#include <gtest/gtest.h>

#include "platform/linux/kde.key_codes.hpp"

namespace bv::platform::linux_backend {
namespace {

struct KeyCase {
  const char* name;
  Shortcut shortcut;
  std::optional<int> code;
};

// gtest finds this by argument-dependent lookup and prints the row's name in messages instead of
// its raw bytes.
void PrintTo(const KeyCase& row, std::ostream* os) { *os << row.name; }

class KdeKeyCodes : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KdeKeyCodes, AreQtKeysWithQtModifiers) {
  // The modifier bits are combined with the key: Ctrl 0x04000000, Shift 0x02000000 and space 0x20
  // give 0x06000020. F24 is F1's 0x01000030 plus 23, so 0x01000047.
  EXPECT_EQ(kde_key_code(GetParam().shortcut), GetParam().code);
}

// The codes are what kglobalaccel answers for these shortcuts when set in
// KDE's own settings (Qt::Key values with Qt::KeyboardModifier bits).
INSTANTIATE_TEST_SUITE_P(
    Shortcuts, KdeKeyCodes,
    ::testing::Values(
        KeyCase{"ctrl_shift_space", {{.ctrl = true, .shift = true}, vk::space}, 0x06000020},
        KeyCase{"letter_with_every_modifier",
                {{.ctrl = true, .shift = true, .alt = true, .win = true}, vk::a + 3},
                0x1e000044},
        KeyCase{"digit", {{.alt = true}, vk::digit0 + 7}, 0x08000037},
        KeyCase{"function_keys_first_and_last", {{.win = true}, vk::f1}, 0x11000030},
        KeyCase{"f24", {{}, static_cast<VirtualKey>(vk::f1 + 23)}, 0x01000047},
        KeyCase{"enter_is_the_main_return_key", {{.ctrl = true}, vk::enter}, 0x05000004},
        KeyCase{"arrows", {{.ctrl = true}, vk::down}, 0x05000015},
        KeyCase{"page_down", {{}, vk::page_down}, 0x01000017},
        KeyCase{"delete", {{}, vk::del}, 0x01000007},
        KeyCase{"keypad_digit_is_marked_keypad", {{.ctrl = true}, vk::numpad0 + 5}, 0x24000035},
        KeyCase{"keypad_divide", {{}, vk::numpad_divide}, 0x2000002f},
        KeyCase{"keypad_equal", {{}, vk::numpad_equal}, 0x2000003d},
        KeyCase{"backquote", {{.ctrl = true}, vk::backquote}, 0x04000060},
        KeyCase{"bracket_right", {{}, vk::bracket_right}, 0x5d},
        KeyCase{"quote", {{}, vk::quote}, 0x27},
        KeyCase{"no_key", {{.ctrl = true}, 0}, std::nullopt},
        KeyCase{"a_modifier_as_key", {{.ctrl = true}, vk::left_shift}, std::nullopt},
        KeyCase{"caps_lock", {{}, vk::caps_lock}, std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace bv::platform::linux_backend

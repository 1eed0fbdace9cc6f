#include "hotkey/modifier_watch.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bv::hotkey {
namespace {

namespace vk = platform::vk;
using platform::VirtualKey;

constexpr Modifiers ctrl_shift{.ctrl = true, .shift = true};
constexpr Modifiers alt_only{.alt = true};
constexpr VirtualKey k = vk::a + 10;

struct Poll {
  std::optional<Modifiers> target;
  std::vector<VirtualKey> held;
  HotkeyEdge expected;
};

struct WatchCase {
  const char* name;
  std::vector<Poll> polls;
};

void PrintTo(const WatchCase& row, std::ostream* os) { *os << row.name; }

const auto none = HotkeyEdge::none;
const auto down = HotkeyEdge::down;
const auto up = HotkeyEdge::up;

class ModifierOnlyHotkey : public ::testing::TestWithParam<WatchCase> {};

TEST_P(ModifierOnlyHotkey, SendsEdges) {
  ModifierWatch watch;
  int index = 0;
  for (const Poll& poll : GetParam().polls) {
    int reads = 0;
    auto step = watch.poll(poll.target, [&] {
      ++reads;
      KeySet held;
      for (auto key : poll.held) held.set(key);
      return held;
    });
    EXPECT_EQ(step.edge, poll.expected) << "poll " << index;
    // The keyboard is read only while there is something to watch for.
    EXPECT_EQ(reads, poll.target ? 1 : 0) << "poll " << index;
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ModifierOnlyHotkey,
    ::testing::Values(
        WatchCase{"ctrl_then_shift_then_release_shift",
                  {{ctrl_shift, {}, none},
                   {ctrl_shift, {vk::left_ctrl}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, down},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, none},
                   {ctrl_shift, {vk::left_ctrl}, up},
                   {ctrl_shift, {}, none}}},
        WatchCase{"right_hand_keys_and_release_ctrl_first",
                  {{ctrl_shift, {}, none},
                   {ctrl_shift, {vk::right_ctrl, vk::right_shift}, down},
                   {ctrl_shift, {vk::right_shift}, up}}},
        WatchCase{"another_key_ends_the_hold_until_pressed_again",
                  {{ctrl_shift, {}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, down},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift, k}, up},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, none},
                   {ctrl_shift, {vk::left_ctrl}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, down}}},
        WatchCase{"more_modifiers_than_the_target_never_fire",
                  {{ctrl_shift, {}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift, vk::left_alt}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift, vk::right_win}, none}}},
        WatchCase{"letting_go_of_an_extra_modifier_counts_as_pressing",
                  {{ctrl_shift, {vk::left_alt}, none},
                   {ctrl_shift, {vk::left_alt, vk::left_ctrl, vk::left_shift}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, down}}},
        WatchCase{"unwatched_keys_do_not_count",
                  {{ctrl_shift, {}, none},
                   // generic Shift, a mouse button, F21, Num Lock
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift, 16, 1, 132, 144}, down}}},
        WatchCase{"held_when_registered_fires_only_after_a_new_press",
                  {{std::nullopt, {vk::left_ctrl, vk::left_shift}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, none},
                   {ctrl_shift, {}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, down}}},
        WatchCase{"new_target_while_held_sends_up",
                  {{ctrl_shift, {}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, down},
                   {alt_only, {vk::left_ctrl, vk::left_shift}, up},
                   {alt_only, {}, none},
                   {alt_only, {vk::left_alt}, down}}},
        WatchCase{"target_removed_while_held_sends_up",
                  {{ctrl_shift, {}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, down},
                   {std::nullopt, {vk::left_ctrl, vk::left_shift}, up},
                   {std::nullopt, {}, none},
                   {ctrl_shift, {vk::left_ctrl, vk::left_shift}, none}}}));

}  // namespace
}  // namespace bv::hotkey

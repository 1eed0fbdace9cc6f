// The modifier-only hotkey watcher on a real X server (scripts/with-desktop.sh),
// keys pressed with xdotool: following XInput2 raw key events, it sends the
// same edges as polling the server's key state does.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "hotkey/modifier_poller.hpp"
#include "platform/key_state.hpp"

namespace bv::hotkey {
namespace {

using namespace std::chrono_literals;

// The X key state, with its key events or without them (the watcher then
// polls it), counting the keyboard reads made outside the events.
class WatchedKeys final : public platform::KeyState {
 public:
  WatchedKeys(platform::KeyState& keys, bool events) : keys_(keys), events_(events) {}
  platform::KeySet held_keys() override {
    ++polls;
    return keys_.held_keys();
  }
  bool mouse_button_held() override { return keys_.mouse_button_held(); }
  std::unique_ptr<platform::KeyFollower> follow_keys() override {
    return events_ ? keys_.follow_keys() : nullptr;
  }
  std::atomic<int> polls = 0;

 private:
  platform::KeyState& keys_;
  bool events_;
};

struct Step {
  std::string xdotool;               // arguments
  std::vector<HotkeyEdge> expected;  // edges from this step
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

const auto down = HotkeyEdge::down;
const auto up = HotkeyEdge::up;

const std::vector<Sequence> sequences = {
    {"ctrl_then_shift_then_release_shift",
     {{"keydown Control_L", {}},
      {"keydown Shift_L", {down}},
      {"keyup Shift_L", {up}},
      {"keyup Control_L", {}}}},
    {"right_hand_keys",
     {{"keydown Control_R Shift_R", {down}}, {"keyup Control_R", {up}}, {"keyup Shift_R", {}}}},
    {"another_key_ends_the_hold_until_pressed_again",
     {{"keydown Control_L Shift_L", {down}},
      {"keydown a", {up}},
      {"keyup a", {}},
      {"keyup Shift_L", {}},
      {"keydown Shift_L", {down}},
      {"keyup Control_L Shift_L", {up}}}},
    {"more_modifiers_fire_only_once_the_extra_one_is_let_go",
     {{"keydown Control_L Alt_L Shift_L", {}},
      {"keyup Alt_L", {down}},
      {"keyup Control_L Shift_L", {up}}}},
};

class KeyEvents : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs scripts/with-desktop.sh";
    x_keys_ = platform::create_key_state();
    ASSERT_NE(x_keys_->follow_keys(), nullptr) << "no XInput2 raw key events";
  }

  static void xdotool(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
  }

  std::unique_ptr<platform::KeyState> x_keys_;
};

TEST_P(KeyEvents, SendTheEdgesOfTheExactCombination) {
  const bool events = GetParam();
  WatchedKeys keys(*x_keys_, events);
  std::mutex mutex;
  std::condition_variable reported;
  std::vector<HotkeyEdge> edges;
  ModifierTarget target;
  ModifierPoller poller(target, keys, [&](HotkeyEdge edge) {
    std::lock_guard lock(mutex);
    edges.push_back(edge);
    reported.notify_all();
  });
  ASSERT_TRUE(poller.start().ok());
  target.set(Modifiers{.ctrl = true, .shift = true});

  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    std::vector<HotkeyEdge> expected;
    for (const Step& step : sequence.steps) {
      expected.insert(expected.end(), step.expected.begin(), step.expected.end());
      xdotool(step.xdotool);
      std::unique_lock lock(mutex);
      reported.wait_for(lock, 2s, [&] { return edges.size() >= expected.size(); });
      // Long enough for a poll or an event to bring an edge that should
      // not be there.
      reported.wait_for(lock, 60ms, [&] { return edges.size() > expected.size(); });
      EXPECT_EQ(edges, expected) << "after xdotool " << step.xdotool;
    }
    std::lock_guard lock(mutex);
    edges.clear();
  }
  if (events) {
    EXPECT_EQ(keys.polls, 0) << "the keyboard was polled despite its events";
  }
}

INSTANTIATE_TEST_SUITE_P(RealKeys, KeyEvents, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "xinput2_events" : "polling"; });

}  // namespace
}  // namespace bv::hotkey

#include "hotkey/modifier_poller.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/fake/fake.key_state.hpp"

namespace bv::hotkey {
namespace {

using namespace std::chrono_literals;
namespace vk = platform::vk;

constexpr Modifiers ctrl_shift{.ctrl = true, .shift = true};

platform::KeySet keys(std::initializer_list<platform::VirtualKey> held) {
  platform::KeySet set;
  for (auto key : held) set.set(key);
  return set;
}

// The watching thread on a fake keyboard, with key events (`true`) and on
// a desktop that has none, where it polls (`false`).
class ModifierPollerThread : public ::testing::TestWithParam<bool> {
 protected:
  ModifierPollerThread()
      : keys_(GetParam()), poller_(target_, keys_, [this](HotkeyEdge edge) {
          std::lock_guard lock(mutex_);
          edges_.push_back(edge);
          reported_.notify_all();
        }) {}

  // Holds `held` and waits until the thread has looked at it.
  void press(platform::KeySet held) {
    const int before = keys_.reads;
    keys_.hold(held);
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (keys_.reads == before && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_GT(keys_.reads, before) << "the thread never looked at the keys";
  }
  std::vector<HotkeyEdge> edges_after(std::size_t count) {
    std::unique_lock lock(mutex_);
    reported_.wait_for(lock, 2s, [&] { return edges_.size() >= count; });
    return edges_;
  }

  ModifierTarget target_;
  platform::fake::FakeKeyState keys_;
  std::mutex mutex_;
  std::condition_variable reported_;
  std::vector<HotkeyEdge> edges_;
  ModifierPoller poller_;
};

TEST_P(ModifierPollerThread, SleepsWithoutATargetAndFiresOnlyOnTheExactCombination) {
  ASSERT_TRUE(poller_.start().ok());
  keys_.hold(keys({vk::left_ctrl, vk::left_shift}));
  std::this_thread::sleep_for(60ms);
  EXPECT_EQ(keys_.reads, 0) << "the keys were read with nothing to watch for";

  // Held as it becomes the target: nothing until a new press.
  target_.set(ctrl_shift);
  press(keys({vk::left_ctrl, vk::left_shift}));
  press(keys({vk::left_ctrl}));
  press(keys({vk::left_ctrl, vk::right_shift}));
  press(keys({vk::left_ctrl, vk::right_shift, vk::a}));
  press(keys({}));
  EXPECT_EQ(edges_after(2), (std::vector{HotkeyEdge::down, HotkeyEdge::up}));

  // Removing the target while held sends the release, and the thread stops
  // following the keyboard.
  press(keys({vk::left_ctrl, vk::left_shift}));
  EXPECT_EQ(edges_after(3).size(), 3u);
  target_.set(std::nullopt);
  EXPECT_EQ(edges_after(4).back(), HotkeyEdge::up);
  const int reads = keys_.reads;
  keys_.hold(keys({}));
  std::this_thread::sleep_for(30ms);
  EXPECT_EQ(keys_.reads, reads);
  EXPECT_EQ(keys_.followers_opened, GetParam() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(KeyEventsOrPolling, ModifierPollerThread, ::testing::Bool(),
                         [](const auto& row) { return row.param ? "events" : "polling"; });

}  // namespace
}  // namespace bv::hotkey

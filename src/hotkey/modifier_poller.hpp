// The thread that watches for modifier-only hotkeys. With no target it
// sleeps until one is set; with one, it follows the keyboard's events and
// wakes only when a key goes down or up. A desktop that cannot send key
// events is polled every 8 ms instead, while a target is set.
#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "base/result.hpp"
#include "hotkey/modifier_watch.hpp"
#include "platform/key_state.hpp"
#include "platform/thread.hpp"

namespace bv::hotkey {

class ModifierPoller {
 public:
  // Called on the watching thread with each edge to report.
  using Report = std::function<void(HotkeyEdge)>;

  // The target and the key state must outlive the poller.
  ModifierPoller(ModifierTarget& target, platform::KeyState& keys, Report report);
  // Stops the thread and waits for it. The program itself never stops it.
  ~ModifierPoller();

  ModifierPoller(const ModifierPoller&) = delete;
  ModifierPoller& operator=(const ModifierPoller&) = delete;

  // Starts the thread, once; fails when it cannot be created.
  Status start();

 private:
  void run();
  // From any thread: the target changed, or the poller is stopping.
  void wake(bool stop);
  // The follower for this target, opened on first use; nothing when the
  // desktop cannot send key events.
  platform::KeyFollower* follower();
  void drop_follower();
  // Each wait ends early on a new target; true when the poller is stopping.
  bool wait_for_target();
  bool wait_for_keys(platform::KeyFollower& follower);
  bool wait_for_next_poll();

  ModifierTarget& target_;
  platform::KeyState& keys_;
  Report report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool target_changed_ = false;
  // Opened and dropped by the thread, woken from anywhere: under mutex_.
  std::unique_ptr<platform::KeyFollower> follower_;
  bool events_unavailable_ = false;  // the thread's own
  std::unique_ptr<platform::NativeThread> thread_;
};

}  // namespace bv::hotkey

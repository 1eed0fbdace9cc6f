// The thread that watches for modifier-only hotkeys: one poll every 8 ms
// while a target is set, every 40 ms while none is.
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
  // Called on the polling thread with each edge to report.
  using Report = std::function<void(HotkeyEdge)>;

  // The target and the key state must outlive the poller.
  ModifierPoller(const ModifierTarget& target, platform::KeyState& keys, Report report)
      : target_(target), keys_(keys), report_(std::move(report)) {}
  // Stops the thread and waits for it. The program itself never stops it.
  ~ModifierPoller();

  ModifierPoller(const ModifierPoller&) = delete;
  ModifierPoller& operator=(const ModifierPoller&) = delete;

  // Starts the thread, once; fails when it cannot be created.
  Status start();

 private:
  void run();

  const ModifierTarget& target_;
  platform::KeyState& keys_;
  Report report_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::unique_ptr<platform::NativeThread> thread_;
};

}  // namespace bv::hotkey

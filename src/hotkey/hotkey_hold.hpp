// Whether the dictation hotkey is held right now. While it is, the desktop
// sends every key to the program that grabbed it, this one: keys simulated
// then (a paste's Ctrl+V) never reach the focused application. A paste
// therefore waits for the release.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "hotkey/modifier_watch.hpp"

namespace bv::hotkey {

// How long a paste waits for a held hotkey: a push-to-talk dictation held
// past this is long enough that the earlier text should not wait for it.
inline constexpr std::chrono::milliseconds hotkey_release_limit{15000};

class HotkeyHold {
 public:
  // Callable from any thread, with each edge as it is seen.
  void report(HotkeyEdge edge);

  // Returns at once while the hotkey is up; otherwise waits for its release,
  // at most `limit`. True when it is up on return.
  bool wait_for_release(std::chrono::milliseconds limit);

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
};

}  // namespace bv::hotkey

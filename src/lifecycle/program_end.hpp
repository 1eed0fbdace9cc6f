// The one way the running program ends on purpose: an update being
// installed, "quit" from another launch or the tray, the session ending.
// The pages are told ("app:exiting") and given a moment to write what they
// hold; then the event loop ends with code 0, and what follows the loop in
// the start sequence finishes a recording under way and waits for the
// pages' last writes.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

#include "platform/events.hpp"
#include "platform/ui_thread.hpp"

namespace bv::lifecycle {

class ProgramEnd {
 public:
  // The pages write a data file a short while after a change; asked to
  // write at once, they are done well within this.
  static constexpr std::chrono::milliseconds pages_write_time{1000};

  // `end_loop` asks the event loop to end with a code and says whether it
  // could; when it cannot, `end_process` ends the process directly.
  struct Ends {
    std::function<bool(int code)> end_loop;
    std::function<void()> end_process;
  };

  ProgramEnd(platform::EventSink& events, platform::UiTimer& timer, Ends ends,
             std::chrono::milliseconds pages_time = pages_write_time);

  // From any thread. Only the first call counts: a second signal or a
  // "quit" while the program is ending does not cut the pages' time short.
  void begin();
  bool ending() const { return started_.load(); }

 private:
  platform::EventSink& events_;
  platform::UiTimer& timer_;
  Ends ends_;
  std::chrono::milliseconds pages_time_;
  std::atomic<bool> started_{false};
};

}  // namespace bv::lifecycle

// The thread that runs the shell's event loop: every window operation and
// every native object of the web views belong to it.
#pragma once

#include <chrono>
#include <functional>

namespace bv::platform {

class UiThread {
 public:
  virtual ~UiThread() = default;
  // Runs a task on the UI thread, later. Callable from any thread.
  virtual void post_to_ui(std::function<void()> task) = 0;
  // Whether the caller is on the UI thread.
  virtual bool on_ui_thread() const = 0;
};

// Runs a task on the UI thread once a delay has passed; a test stands in
// with a clock of its own.
class UiTimer {
 public:
  virtual ~UiTimer() = default;
  virtual void post_to_ui_after(std::chrono::milliseconds delay, std::function<void()> task) = 0;
};

}  // namespace bv::platform

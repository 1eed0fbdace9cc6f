// Windows that appear only once their page has drawn itself: a window shown
// before its page has rendered shows the bare background of its web view
// for a few frames first. Its page reports its first render; a page that
// never does (a script that failed, a page process that hangs) still gets
// its window after a time limit. The same for every shell: the shell creates
// such windows hidden and this shows them.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/ui_thread.hpp"
#include "platform/window.hpp"

namespace bv::bridge {

class RevealOnRender {
 public:
  // Long enough for a page on a busy machine; a window that waits longer
  // is better shown unfinished than not at all.
  static constexpr std::chrono::milliseconds time_limit{4000};

  RevealOnRender(platform::WindowLookup& windows, platform::UiTimer& timer,
                 std::chrono::milliseconds limit = time_limit);
  ~RevealOnRender();
  RevealOnRender(const RevealOnRender&) = delete;
  RevealOnRender& operator=(const RevealOnRender&) = delete;

  // The window of this label is shown when its page reports its first
  // render, or once the time limit has passed. On the UI thread.
  void hold_until_rendered(const std::string& label);
  // Its page has rendered: the window is shown if it was held. Later
  // reports, and reports of windows never held, change nothing.
  void page_rendered(platform::Window& window);

 private:
  struct State;
  std::shared_ptr<State> state_;
  platform::UiTimer& timer_;
  std::chrono::milliseconds limit_;
};

}  // namespace bv::bridge

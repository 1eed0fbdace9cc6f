// "hotkey:down" and "hotkey:up" to every page. Whatever must be on screen
// before a dictation starts (the pill window, so the page that records finds
// it already shown) is the caller's to say: it runs just before each
// "hotkey:down" goes out.
#pragma once

#include <functional>
#include <utility>

#include "hotkey/modifier_watch.hpp"
#include "platform/events.hpp"

namespace bv::hotkey {

class HotkeyReporter {
 public:
  // Runs a task on the UI thread; callable from any thread.
  using PostToUi = std::function<void(std::function<void()>)>;
  // Runs on the UI thread just before each "hotkey:down".
  using BeforeDown = std::function<void()>;

  // The events must outlive the reporter.
  HotkeyReporter(platform::EventSink& events, PostToUi post_to_ui, BeforeDown before_down)
      : events_(events), post_to_ui_(std::move(post_to_ui)), before_down_(std::move(before_down)) {}

  // Callable from any thread. Both edges pass through the UI thread in the
  // order they were reported, so an "up" never overtakes its "down".
  void report(HotkeyEdge edge) const;

 private:
  platform::EventSink& events_;
  PostToUi post_to_ui_;
  BeforeDown before_down_;
};

}  // namespace bv::hotkey

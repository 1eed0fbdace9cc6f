/*
 * Ends the program in two steps: the pages are told at once, and a timer on the UI thread ends the
 * loop later.
 */
#include "lifecycle/program_end.hpp"

#include <utility>

#include "appinfo/core_events.hpp"

namespace bv::lifecycle {

ProgramEnd::ProgramEnd(platform::EventSink& events, platform::UiTimer& timer, Ends ends,
                       std::chrono::milliseconds pages_time)
    : events_(events), timer_(timer), ends_(std::move(ends)), pages_time_(pages_time) {}

void ProgramEnd::begin() {
  // Test and set in one step, so of two threads calling together only one goes on.
  if (started_.exchange(true)) return;
  events_.emit(events::app_exiting, nullptr);
  // The callback holds this, so the object must still exist when the timer fires.
  timer_.post_to_ui_after(pages_time_, [this] {
    if (!ends_.end_loop(0)) ends_.end_process();
  });
}

}  // namespace bv::lifecycle

/*
 * Posts each real edge to the UI thread, which sends the event.
 */
#include "hotkey/hotkey_events.hpp"

#include "appinfo/core_events.hpp"

namespace bv::hotkey {

void HotkeyReporter::report(HotkeyEdge edge) const {
  if (edge == HotkeyEdge::none) return;
  // The task captures `this`, so the reporter must outlive the tasks it has posted.
  post_to_ui_([this, edge] {
    if (edge == HotkeyEdge::up) return events_.emit(events::hotkey_up, nullptr);
    if (before_down_) before_down_();
    events_.emit(events::hotkey_down, nullptr);
  });
}

}  // namespace bv::hotkey

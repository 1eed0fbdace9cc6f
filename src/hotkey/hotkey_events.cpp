#include "hotkey/hotkey_events.hpp"

#include "bridge/core_events.hpp"
#include "pill/pill_window.hpp"

namespace bv::hotkey {

void report_hotkey(platform::Shell& shell, HotkeyEdge edge) {
  if (edge == HotkeyEdge::none) return;
  shell.post_to_ui([&shell, edge] {
    if (edge == HotkeyEdge::up) return shell.emit(bridge::events::hotkey_up, nullptr);
    // The pill never takes the focus, so showing it leaves the user typing
    // where they were.
    if (auto* pill = shell.window(pill::window_label)) (void)pill->show();
    shell.emit(bridge::events::hotkey_down, nullptr);
  });
}

}  // namespace bv::hotkey

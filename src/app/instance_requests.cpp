/*
 * Turns a request from another launch, or the tray's dictation toggle, into action in the running
 * program: a window call, an event, a hotkey report or the start of the program's end.
 */
#include "app/app_context.hpp"
#include "appinfo/core_events.hpp"
#include "appinfo/window_labels.hpp"

namespace bv {

namespace {

// As for the hotkey: the pill shows, without the focus, before the
// controller hears of the dictation.
void ask_pill_to_dictate(AppContext& app, std::string_view event) {
  // A missing pill window or a failed show does not hold the request back: the event is still
  // emitted.
  if (auto* pill = app.shell.window(pill_window_label)) (void)pill->show();
  app.events.emit(event, nullptr);
}

}  // namespace

void carry_out_instance_request(AppContext& app, platform::InstanceRequest request) {
  using platform::InstanceRequest;
  switch (request) {
    case InstanceRequest::show:
      if (auto* main = app.shell.window(main_window_label)) (void)main->present();
      return;
    case InstanceRequest::toggle_dictation:
      ask_pill_to_dictate(app, events::dictation_toggle);
      return;
    case InstanceRequest::start_dictation:
      ask_pill_to_dictate(app, events::dictation_start);
      return;
    case InstanceRequest::stop_dictation:
      // Unlike toggle and start, stop goes out without showing the pill first.
      app.events.emit(events::dictation_stop, nullptr);
      return;
    case InstanceRequest::hotkey_press:
      // Press and release arrive as separate requests and differ only in the flag passed on.
      app.report_bound_hotkey(true);
      return;
    case InstanceRequest::hotkey_release:
      app.report_bound_hotkey(false);
      return;
    case InstanceRequest::quit:
      app.program_end.begin();
      return;
  }
}

}  // namespace bv

/*
 * Puts the icon in the tray and routes what the user does there. Menu ids are translated into
 * actions, which present the main window, emit an event, begin the program's end or reuse the path
 * of another launch's request. Activating the icon presents the main window directly.
 */
#include "app/app_context.hpp"
#include "appinfo/core_events.hpp"
#include "appinfo/identity.hpp"
#include "appinfo/window_labels.hpp"

namespace bv {

namespace {

void present_main_window(AppContext& app) {
  if (auto* main = app.shell.window(main_window_label)) (void)main->present();
}

void carry_out_tray_action(AppContext& app, lifecycle::TrayAction action) {
  using lifecycle::TrayAction;
  switch (action) {
    case TrayAction::toggle_dictation:
      carry_out_instance_request(app, platform::InstanceRequest::toggle_dictation);
      return;
    case TrayAction::show_window:
      present_main_window(app);
      return;
    // The mode is the pages' setting: they are told, and store it.
    case TrayAction::use_local:
      app.events.emit(events::tray_mode, "local");
      return;
    case TrayAction::use_cloud:
      app.events.emit(events::tray_mode, "cloud");
      return;
    case TrayAction::quit:
      app.program_end.begin();
      return;
  }
}

}  // namespace

void show_tray_icon(AppContext& app) {
  platform::TrayHandlers handlers;
  // The handlers hold the context by reference, so it must outlive the icon they are moved into.
  handlers.on_menu_item = [&app](int id) {
    // An id that maps to no action is ignored.
    if (auto action = lifecycle::tray_action(id)) carry_out_tray_action(app, *action);
  };
  handlers.on_activate = [&app] { present_main_window(app); };
  handlers.on_host_changed = [&app](bool shown) { app.session.set_tray_shown(shown); };
  auto icon = platform::create_tray_icon(identity::identifier, identity::product_name,
                                         app.tray.look(), app.tray.menu(), std::move(handlers));
  // Without an icon nothing is attached and start-up simply goes on.
  if (icon) app.tray.attach(std::move(*icon));
}

}  // namespace bv

/*
 * Bundles the application's services into the one argument from which the command table is built.
 * The credentials, shortcuts and key state are dereferenced here, so they must exist before the
 * call; the task runner goes in by address.
 */
#include "app/app_context.hpp"
#include "commands/command_families.hpp"

namespace bv {

bridge::CommandTable build_command_table(AppContext& app, runtime::TaskRunner& background) {
  return commands::all_commands({
      .windows = app.shell,
      .events = app.events,
      .recorder = app.recorder,
      .files = platform::system_file_system(),
      .credentials = *app.credentials,
      .shortcuts = *app.shortcuts,
      .modifier_target = app.modifier_target,
      .keys = *app.key_state,
      .pastes = app.pastes,
      .paste_keys = app.paste_keys,
      .updates = app.updates,
      .session = app.session,
      .tray = app.tray,
      .paths = app.paths,
      .ahead = &background,
  });
}

}  // namespace bv

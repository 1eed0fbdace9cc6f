#include "app/app_context.hpp"
#include "commands/command_families.hpp"

namespace bv {

bridge::CommandTable build_command_table(AppContext& app) {
  bridge::CommandTable table;
  commands::register_system_commands(table);
  commands::register_pill_commands(table, app.shell);
  commands::register_audio_commands(table, app.recorder);
  commands::register_stt_commands(table);
  commands::register_files_commands(table, platform::system_file_system());
  commands::register_secrets_commands(table, *app.credentials);
  commands::register_hotkey_commands(table, *app.shortcuts, app.modifier_target, *app.key_state);
  commands::register_paste_commands(table, app.pastes);
  commands::register_whisper_commands(table, app.shell);
  return table;
}

}  // namespace bv

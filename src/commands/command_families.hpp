// One registration function per command family; each is a thin adapter from
// JSON arguments to a typed function.
#pragma once

#include "base/json.hpp"
#include "base/result.hpp"
#include "bridge/command_table.hpp"
#include "desktop/path_choice.hpp"
#include "platform/credential_store.hpp"
#include "platform/events.hpp"
#include "platform/file_system.hpp"
#include "platform/global_shortcut.hpp"
#include "platform/key_state.hpp"
#include "platform/window.hpp"

namespace bv::audio {
class Recorder;
}
namespace bv::hotkey {
class ModifierTarget;
}
namespace bv::lifecycle {
class DesktopSession;
class TrayPresenter;
}  // namespace bv::lifecycle
namespace bv::paste {
class PasteQueue;
class PasteKeyChoice;
}  // namespace bv::paste
namespace bv::update {
class UpdateService;
}
namespace bv::runtime {
class TaskRunner;
}

namespace bv::commands {

void register_system_commands(bridge::CommandTable& table, update::UpdateService& updates);
void register_pill_commands(bridge::CommandTable& table, platform::WindowLookup& windows);
// `ahead` runs what a recording's start gets ready for its end; none in tests.
void register_audio_commands(bridge::CommandTable& table, audio::Recorder& recorder,
                             runtime::TaskRunner* ahead = nullptr);
void register_stt_commands(bridge::CommandTable& table);
void register_files_commands(bridge::CommandTable& table, platform::FileSystem& files);
void register_secrets_commands(bridge::CommandTable& table, platform::CredentialStore& store);
void register_hotkey_commands(bridge::CommandTable& table, platform::GlobalShortcuts& shortcuts,
                              hotkey::ModifierTarget& target, platform::KeyState& keys);
void register_paste_commands(bridge::CommandTable& table, paste::PasteQueue& pastes,
                             paste::PasteKeyChoice& paste_keys);
void register_whisper_commands(bridge::CommandTable& table, platform::EventSink& events);
void register_lifecycle_commands(bridge::CommandTable& table, lifecycle::DesktopSession& session,
                                 lifecycle::TrayPresenter& tray);
// Which ways the run takes to reach other programs, for the settings page.
void register_desktop_commands(bridge::CommandTable& table, const desktop::DesktopPaths& paths);

// What the command families act on, for the whole run.
struct CommandServices {
  platform::WindowLookup& windows;
  platform::EventSink& events;
  audio::Recorder& recorder;
  platform::FileSystem& files;
  platform::CredentialStore& credentials;
  platform::GlobalShortcuts& shortcuts;
  hotkey::ModifierTarget& modifier_target;
  platform::KeyState& keys;
  paste::PasteQueue& pastes;
  paste::PasteKeyChoice& paste_keys;
  update::UpdateService& updates;
  lifecycle::DesktopSession& session;
  lifecycle::TrayPresenter& tray;
  // As chosen at start; an X11 session's when left out.
  desktop::DesktopPaths paths{};
  // Work done ahead of a command that will need it; none in tests.
  runtime::TaskRunner* ahead = nullptr;
};

// Every family: the one list of the commands the pages may call.
bridge::CommandTable all_commands(const CommandServices& services);

// A command that succeeds with nothing answers null.
inline Result<Json> null_or_error(const Status& status) {
  if (!status) return status.error();
  return Json(nullptr);
}

}  // namespace bv::commands

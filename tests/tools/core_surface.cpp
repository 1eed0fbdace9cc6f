// Prints the core's command and event surface as JSON, built from the real
// command families on the fake platform backend. The pages' tests compare
// their own tables with it (ui/src/bridge/coreSurface.test.ts).
#include <cstdio>
#include <memory>

#include "audio/recorder.hpp"
#include "bridge/surface.hpp"
#include "commands/command_families.hpp"
#include "hotkey/modifier_watch.hpp"
#include "lifecycle/desktop_session.hpp"
#include "lifecycle/tray_presenter.hpp"
#include "paste/paste_keys.hpp"
#include "paste/paste_queue.hpp"
#include "platform/fake/fake.audio_input.hpp"
#include "platform/fake/fake.clipboard.hpp"
#include "platform/fake/fake.credential_store.hpp"
#include "platform/fake/fake.events.hpp"
#include "platform/fake/fake.global_shortcuts.hpp"
#include "platform/fake/fake.key_state.hpp"
#include "platform/fake/fake.window.hpp"
#include "update/update_service.hpp"

// The commands are only registered and described, never run, so the objects below need to exist
// but not to work. They are declared before the table and so outlive it.
int main() {
  using namespace bv;
  namespace fake = platform::fake;

  fake::FakeWindows windows;
  fake::RecordingEventSink events;
  // The recorder's worker is never started, so no capture can begin here.
  audio::Recorder recorder(std::make_shared<fake::FakeAudioInput>(), events);
  fake::FakeCredentialStore credentials;
  fake::FakeGlobalShortcuts shortcuts;
  hotkey::ModifierTarget modifier_target;
  fake::FakeKeyState keys;
  fake::FakeClipboard clipboard;
  // These callbacks drop the work handed to them: nothing is posted or pressed, and start_thread
  // reports success without running its function.
  paste::PasteQueue pastes({
      .clipboard = clipboard,
      .post_to_ui = [](std::function<void()>) {},
      .start_thread = [](std::function<void()>) -> Status { return {}; },
      .press_paste_keys = []() -> bv::Status { return {}; },
  });

  paste::PasteKeyChoice paste_keys;
  // The stubs report that no recording is under way and that the installer started, without
  // starting anything.
  update::UpdateService updates{{},
                                "0.1.0",
                                {.events = events,
                                 .recording = [] { return false; },
                                 .start_installer = [](std::string_view) -> Status { return {}; },
                                 .end_program = [] {}}};

  lifecycle::DesktopSession session;
  lifecycle::TrayPresenter tray{"Borvanta Voice"};
  // A new dependency of the command families has to be supplied here too, or its commands cannot
  // be described.
  const bridge::CommandTable table = commands::all_commands({
      .windows = windows,
      .events = events,
      .recorder = recorder,
      .files = platform::system_file_system(),
      .credentials = credentials,
      .shortcuts = shortcuts,
      .modifier_target = modifier_target,
      .keys = keys,
      .pastes = pastes,
      .paste_keys = paste_keys,
      .updates = updates,
      .session = session,
      .tray = tray,
  });
  // Standard output must carry this JSON and nothing else, or a reader could not parse it. The 2
  // is the indentation.
  std::puts(bridge::describe_surface(table).dump(2).c_str());
}

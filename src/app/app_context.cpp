#include "app/app_context.hpp"

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "appinfo/core_events.hpp"
#include "appinfo/identity.hpp"
#include "appinfo/window_labels.hpp"
#include "paste/desktop_paste.hpp"
#include "platform/audio_input.hpp"
#include "update/installer_start.hpp"

namespace bv {

namespace {

// The pill never takes the focus, so showing it as a dictation starts
// leaves the user typing where they were.
void show_pill_for_dictation(platform::WindowLookup& windows) {
  if (auto* pill = windows.window(pill_window_label)) (void)pill->show();
}

hotkey::HotkeyReporter hotkey_reporter(platform::Shell& shell, platform::EventSink& events) {
  return hotkey::HotkeyReporter(
      events, [&shell](std::function<void()> task) { shell.post_to_ui(std::move(task)); },
      [&shell] { show_pill_for_dictation(shell); });
}

// The pages write their data files a short while after a change; they are
// asked to write now, and given a second for it before the loop ends.
void end_for_update(platform::Shell& shell, platform::EventSink& events) {
  events.emit(events::app_exiting, nullptr);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  (void)shell.request_exit(0);
}

update::UpdateHooks update_hooks(platform::Shell& shell, platform::EventSink& events,
                                 audio::Recorder& recorder) {
  return {.events = events,
          .recording = [&recorder] { return recorder.recording(); },
          .start_installer = &update::start_installer,
          .end_program = [&shell, &events] { end_for_update(shell, events); }};
}

}  // namespace

AppContext::AppContext(platform::Shell& desktop, platform::EventSink& page_events,
                       UpdaterConfig updater_config)
    : shell(desktop),
      events(page_events),
      recorder(platform::create_audio_input(), page_events),
      credentials(platform::create_credential_store()),
      hotkeys(hotkey_reporter(desktop, page_events)),
      shortcuts(platform::create_global_shortcuts()),
      key_state(platform::create_key_state()),
      modifier_poller(modifier_target, *key_state,
                      [this](hotkey::HotkeyEdge edge) { report_hotkey(edge); }),
      pastes(paste::desktop_paste_services(
          desktop, page_events, paste_keys,
          [this] { (void)hotkey_hold.wait_for_release(hotkey::hotkey_release_limit); })),
      updates(std::move(updater_config), std::string(identity::version),
              update_hooks(desktop, page_events, recorder)) {
  shortcuts->set_handler([this](platform::ShortcutState state) {
    const bool pressed = state == platform::ShortcutState::pressed;
    report_hotkey(pressed ? hotkey::HotkeyEdge::down : hotkey::HotkeyEdge::up);
  });
}

void AppContext::report_hotkey(hotkey::HotkeyEdge edge) {
  hotkey_hold.report(edge);
  hotkeys.report(edge);
}

}  // namespace bv

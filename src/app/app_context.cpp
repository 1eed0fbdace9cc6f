#include "app/app_context.hpp"

#include <cstdlib>
#include <functional>
#include <utility>

#include "appinfo/core_events.hpp"
#include "appinfo/identity.hpp"
#include "appinfo/window_labels.hpp"
#include "paste/desktop_paste.hpp"
#include "platform/audio_input.hpp"
#include "platform/desktop_session.hpp"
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

update::UpdateHooks update_hooks(platform::EventSink& events, audio::Recorder& recorder,
                                 lifecycle::ProgramEnd& program_end) {
  return {.events = events,
          .recording = [&recorder] { return recorder.recording(); },
          .start_installer = &update::start_installer,
          .end_program = [&program_end] { program_end.begin(); }};
}

// If the loop cannot be asked to end, the process ends directly, once a
// recording under way has become a complete file.
lifecycle::ProgramEnd::Ends program_ends(platform::Shell& shell, audio::Recorder& recorder) {
  return {.end_loop = [&shell](int code) { return shell.request_exit(code); },
          .end_process =
              [&recorder] {
                recorder.shutdown();
                std::_Exit(0);
              }};
}

desktop::DesktopPaths paths_of_this_session() {
  return desktop::choose_desktop_paths(platform::probe_desktop_session(),
                                       platform::built_desktop_paths());
}

}  // namespace

AppContext::AppContext(platform::Shell& desktop, platform::EventSink& page_events,
                       UpdaterConfig updater_config)
    : shell(desktop),
      events(page_events),
      paths(paths_of_this_session()),
      path_clipboard(platform::create_path_clipboard(paths.clipboard)),
      clipboard(path_clipboard ? *path_clipboard : desktop.clipboard()),
      recorder(platform::create_audio_input(), page_events),
      credentials(platform::create_credential_store()),
      hotkeys(hotkey_reporter(desktop, page_events)),
      shortcuts(platform::create_path_shortcuts(paths.shortcut)),
      key_state(platform::create_key_state()),
      modifier_poller(modifier_target, *key_state,
                      [this](hotkey::HotkeyEdge edge) { report_hotkey(edge); }),
      paste_injector(paste::make_paste_keys(paths.paste)),
      pastes(paste::desktop_paste_services(
          {.shell = desktop, .clipboard = clipboard, .keys = paste_injector}, page_events,
          paste_keys,
          [this] { (void)hotkey_hold.wait_for_release(hotkey::hotkey_release_limit); })),
      tray(std::string(identity::product_name)),
      program_end(page_events, desktop, program_ends(desktop, recorder)),
      updates(std::move(updater_config), std::string(identity::version),
              update_hooks(page_events, recorder, program_end)) {
  shortcuts->set_handler([this](platform::ShortcutState state) {
    const bool pressed = state == platform::ShortcutState::pressed;
    report_hotkey(pressed ? hotkey::HotkeyEdge::down : hotkey::HotkeyEdge::up);
  });
}

void AppContext::report_bound_hotkey(bool pressed) {
  const auto now = hotkey::BoundHotkey::Clock::now();
  for (auto edge : pressed ? bound_hotkey.press(now) : bound_hotkey.release(now)) {
    report_hotkey(edge);
  }
}

void AppContext::report_hotkey(hotkey::HotkeyEdge edge) {
  hotkey_hold.report(edge);
  hotkeys.report(edge);
}

}  // namespace bv

#include "app/app_context.hpp"

#include <functional>
#include <utility>

#include "appinfo/window_labels.hpp"
#include "paste/desktop_paste.hpp"
#include "platform/audio_input.hpp"

namespace bv {

namespace {

// The pill never takes the focus, so showing it as a dictation starts
// leaves the user typing where they were.
void show_pill_for_dictation(platform::WindowLookup& windows) {
  if (auto* pill = windows.window(pill_window_label)) (void)pill->show();
}

hotkey::HotkeyReporter hotkey_reporter(platform::Shell& shell) {
  return hotkey::HotkeyReporter(
      shell, [&shell](std::function<void()> task) { shell.post_to_ui(std::move(task)); },
      [&shell] { show_pill_for_dictation(shell); });
}

}  // namespace

AppContext::AppContext(platform::Shell& desktop, UpdaterConfig updater_config)
    : shell(desktop),
      updater(std::move(updater_config)),
      recorder(platform::create_audio_input(), desktop),
      credentials(platform::create_credential_store()),
      hotkeys(hotkey_reporter(desktop)),
      shortcuts(platform::create_global_shortcuts()),
      key_state(platform::create_key_state()),
      modifier_poller(modifier_target, *key_state,
                      [this](hotkey::HotkeyEdge edge) { hotkeys.report(edge); }),
      pastes(paste::desktop_paste_services(desktop)) {
  shortcuts->set_handler([this](platform::ShortcutState state) {
    const bool pressed = state == platform::ShortcutState::pressed;
    hotkeys.report(pressed ? hotkey::HotkeyEdge::down : hotkey::HotkeyEdge::up);
  });
}

}  // namespace bv

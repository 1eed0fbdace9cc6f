// What lives for the whole run and is handed to the commands that need it.
// Later subsystems add their managed state here.
#pragma once

#include <memory>

#include "audio/recorder.hpp"
#include "bridge/command_table.hpp"
#include "hotkey/modifier_poller.hpp"
#include "hotkey/modifier_watch.hpp"
#include "lib/config.hpp"
#include "paste/paste_queue.hpp"
#include "platform/audio_input.hpp"
#include "platform/credential_store.hpp"
#include "platform/global_shortcut.hpp"
#include "platform/key_state.hpp"
#include "platform/shell.hpp"

namespace bv {

struct AppContext {
  platform::Shell& shell;
  UpdaterConfig updater;
  // The microphone; null is a system without audio input.
  std::shared_ptr<platform::AudioInput> audio_input = nullptr;
  // Its worker starts in the start-up hook.
  audio::Recorder recorder{audio_input, shell};
  // The desktop's credential store; set by the start sequence.
  std::unique_ptr<platform::CredentialStore> credentials = nullptr;
  // Global hotkeys: the desktop's shortcut service and key state (set by the
  // start sequence), the modifier-only target the commands write and the
  // polling thread reads, and that thread (started by the start-up hook).
  std::unique_ptr<platform::GlobalShortcuts> shortcuts = nullptr;
  std::unique_ptr<platform::KeyState> key_state = nullptr;
  hotkey::ModifierTarget modifier_target{};
  std::unique_ptr<hotkey::ModifierPoller> modifier_poller = nullptr;
  // Pastes into the focused application, one at a time; set by the start sequence.
  std::unique_ptr<paste::PasteQueue> pastes = nullptr;
};

// Every command of the pages, by family.
bridge::CommandTable build_command_table(AppContext& app);

// Runs once on the UI thread after both windows exist; it never fails:
// each step is either fatal or skipped.
void run_startup_hook(AppContext& app);

// Closing the main window ends the program with exit code 0; other windows
// are left to the shell.
void handle_window_event(AppContext& app, platform::Window& window, platform::WindowEvent event);

}  // namespace bv

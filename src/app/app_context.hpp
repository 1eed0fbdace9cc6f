// What lives for the whole run and is handed to the commands that need it.
// It is built whole, on the UI thread once the shell exists: every member is
// there from the start, and nothing runs yet. The start-up hook starts the
// threads. Later subsystems add their managed state here.
#pragma once

#include "app/config.hpp"
#include "audio/recorder.hpp"
#include "base/owned.hpp"
#include "bridge/command_table.hpp"
#include "desktop/path_choice.hpp"
#include "hotkey/bound_hotkey.hpp"
#include "hotkey/hotkey_events.hpp"
#include "hotkey/hotkey_hold.hpp"
#include "hotkey/modifier_poller.hpp"
#include "hotkey/modifier_watch.hpp"
#include "lifecycle/desktop_session.hpp"
#include "lifecycle/program_end.hpp"
#include "lifecycle/tray_presenter.hpp"
#include "paste/paste_keys.hpp"
#include "paste/paste_queue.hpp"
#include "platform/credential_store.hpp"
#include "platform/events.hpp"
#include "platform/global_shortcut.hpp"
#include "platform/instance.hpp"
#include "platform/key_state.hpp"
#include "platform/shell.hpp"
#include "update/update_service.hpp"

namespace bv::runtime {
class TaskRunner;
}

namespace bv {

class AppContext {
 public:
  // Creates the desktop's services on the shell and wires them together:
  // a hotkey press, from the shortcut service or the watching thread, shows
  // the pill window before "hotkey:down" goes out.
  AppContext(platform::Shell& desktop, platform::EventSink& page_events,
             UpdaterConfig updater_config);
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  platform::Shell& shell;
  // Events to every window's page.
  platform::EventSink& events;
  // How this run reaches other programs (shortcut, paste keys, clipboard),
  // chosen from what the session offers; the services below follow it.
  desktop::DesktopPaths paths;
  // The clipboard the pastes and the pages use: the path's own where it
  // has one (the Wayland data-control protocol), else the shell's.
  std::unique_ptr<platform::Clipboard> path_clipboard;
  platform::Clipboard& clipboard;
  // Owns the microphone; its worker starts in the start-up hook.
  audio::Recorder recorder;
  // The desktop's credential store.
  Owned<platform::CredentialStore> credentials;
  // "hotkey:down" and "hotkey:up" to the pages, from either source below,
  // and whether the hotkey is held now, for the pastes to wait on.
  hotkey::HotkeyReporter hotkeys;
  hotkey::HotkeyHold hotkey_hold;
  // Global hotkeys: the desktop's shortcut service and key state, the
  // modifier-only target the commands write and the watching thread reads,
  // and that thread (started by the start-up hook).
  Owned<platform::GlobalShortcuts> shortcuts;
  Owned<platform::KeyState> key_state;
  hotkey::ModifierTarget modifier_target;
  hotkey::ModifierPoller modifier_poller;
  // The hotkey as the compositor's key bindings report it (--hotkey).
  hotkey::BoundHotkey bound_hotkey;
  // The user's extra window classes and the keys that paste in them, and
  // what presses them (made before the pastes: paths.paste follows it).
  paste::PasteKeyChoice paste_keys;
  std::shared_ptr<platform::KeyInjector> paste_injector;
  // Pastes into the focused application, one at a time.
  paste::PasteQueue pastes;
  // Closing to the tray, the dictation a launch asked for.
  lifecycle::DesktopSession session;
  // The icon in the tray, as the pages last described it.
  lifecycle::TrayPresenter tray;
  // How the running program ends on purpose: the update's install, "quit",
  // the session ending.
  lifecycle::ProgramEnd program_end;
  // Update checks with their cache, and the install that ends the program.
  update::UpdateService updates;

  // UI thread: a press or release from a key binding (--hotkey), passed on
  // as the shortcut service's would be.
  void report_bound_hotkey(bool pressed);

 private:
  // Any thread: an edge of the hotkey, from either source.
  void report_hotkey(hotkey::HotkeyEdge edge);
};

// Every command of the pages, by family.
bridge::CommandTable build_command_table(AppContext& app, runtime::TaskRunner& background);

// Runs once on the UI thread after both windows exist; it never fails:
// each step is either fatal or skipped.
void run_startup_hook(AppContext& app);

// Closing the main window hides it while the program has an icon in the
// tray and the page keeps it there; otherwise it ends the program with exit
// code 0. Other windows are left to the shell.
void handle_window_event(AppContext& app, platform::Window& window, platform::WindowEvent event);

// Puts the program's icon in the tray, where the desktop has one; without
// a tray the program goes on as before.
void show_tray_icon(AppContext& app);

// What another launch asked for, on the UI thread.
void carry_out_instance_request(AppContext& app, platform::InstanceRequest request);

}  // namespace bv

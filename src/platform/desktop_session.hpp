// The desktop session as this program finds it at start, and the paths by
// which it reaches other programs there: the global shortcut, the paste
// keys and the clipboard.
//
// Three steps, kept apart so that the choice is tested without a desktop:
//   1. probe_desktop_session() gathers raw facts (the environment, the
//      Wayland globals the compositor advertises, names on the session bus,
//      the desktop portal's interfaces). It interprets nothing.
//   2. desktop/path_choice.hpp reads the facts: X11 or Wayland, which
//      compositor family, and the best path of each kind that the session
//      offers and this build has (built_desktop_paths()).
//   3. The program makes the chosen path's service: create_path_shortcuts(),
//      create_path_key_injector(), create_path_clipboard().
//
// Adding a path (the KDE global shortcuts, the RemoteDesktop portal, ...):
//   - its enum value is already here; give the backend a file that makes
//     its service (e.g. linux/dbus.kde_shortcuts.cpp);
//   - list it in the backend's built_desktop_paths() and make it in the
//     backend's create_path_*() switch (linux/wayland.paths.cpp);
//   - if it needs a fact the probe does not gather yet, add the fact here
//     and gather it in the probe (linux/wayland.session_probe.cpp);
//   - the chooser already ranks it (desktop/path_choice.cpp); its name for
//     the settings page is in desktop/path_names.cpp and its label in the
//     page's message tables ("paths.shortcut.<name>").
// X11 sessions and Windows take the system paths, the code that was there
// before Wayland sessions were looked at.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "platform/clipboard.hpp"
#include "platform/global_shortcut.hpp"
#include "platform/key_injector.hpp"

namespace bv::platform {

// What the session offers, unread. Lists are in no particular order.
struct SessionFacts {
  // A Wayland compositor answered on WAYLAND_DISPLAY.
  bool wayland = false;
  // The toolkit's windows are on an X11 display (a real X server or the
  // compositor's XWayland).
  bool x11 = false;
  // XDG_CURRENT_DESKTOP as the session set it ("sway", "KDE", "GNOME", ...).
  std::string current_desktop{};
  // Interface names of the Wayland globals ("zwp_virtual_keyboard_manager_v1").
  std::vector<std::string> wayland_globals{};
  // Well-known names on the session bus that have an owner now
  // ("org.kde.kglobalaccel", "org.freedesktop.portal.Desktop"); unique
  // names are left out.
  std::vector<std::string> bus_names{};
  // Interfaces the running desktop portal offers, from its introspection
  // ("org.freedesktop.portal.RemoteDesktop"); empty when no portal runs
  // (the probe starts none).
  std::vector<std::string> portal_interfaces{};
};

// How a dictation's hotkey reaches this program.
enum class ShortcutPath {
  // The system's own service: a passive key grab on X11, RegisterHotKey
  // on Windows.
  system_hotkeys,
  // kglobalaccel over the session bus: press and release, no dialog.
  kde_global_shortcuts,
  // The desktop portal's GlobalShortcuts interface.
  shortcuts_portal,
  // The user binds the keys in the compositor to `borvanta-voice --hotkey
  // press|release|toggle`, which reaches the running program.
  command_line,
};

// How the paste keys reach the focused program.
enum class PastePath {
  // XTest on X11, SendInput on Windows.
  system_keys,
  // The Wayland virtual-keyboard protocol (wlroots compositors).
  virtual_keyboard,
  // The desktop portal's RemoteDesktop interface (KDE, GNOME).
  remote_desktop_portal,
  // No way to press keys in the focused program: the text stays on the
  // clipboard for the user to paste.
  clipboard_only,
};

// How the clipboard is set and put back while our window has no focus.
enum class ClipboardPath {
  // The shell's own clipboard (GTK's, or Win32's).
  toolkit,
  // The wlr-data-control protocol on a Wayland connection of our own.
  data_control,
};

// The paths this build can make on this system.
struct BuiltPaths {
  std::vector<ShortcutPath> shortcuts{};
  std::vector<PastePath> pastes{};
  std::vector<ClipboardPath> clipboards{};
};

// UI thread, once the shell exists (it needs to know the toolkit's display).
// Takes a few round trips to the compositor and the bus; what cannot be
// asked is left out.
SessionFacts probe_desktop_session();

BuiltPaths built_desktop_paths();

// Needs the shell to exist. For command_line the shortcut service accepts
// every combination and never fires by itself: the presses come from the
// command line, through the running instance.
std::unique_ptr<GlobalShortcuts> create_path_shortcuts(ShortcutPath path);

// Fails when the path cannot be opened now (the compositor refused, say);
// clipboard_only makes an injector whose every paste fails, so that no
// paste is reported done that did not happen.
Result<std::unique_ptr<KeyInjector>> create_path_key_injector(PastePath path);

// UI thread. nullptr for the toolkit path, and when the path cannot be
// opened now: the caller then keeps the shell's clipboard.
std::unique_ptr<Clipboard> create_path_clipboard(ClipboardPath path);

}  // namespace bv::platform

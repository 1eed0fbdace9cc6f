/*
 * Gives each session kind, compositor family and path its fixed text, one overload per enum. The
 * views point at string literals, so they stay valid for the whole run.
 */
#include "desktop/path_names.hpp"

namespace bv::desktop {

using platform::ClipboardPath;
using platform::PastePath;
using platform::ShortcutPath;

std::string_view name_of(SessionKind kind) {
  switch (kind) {
    case SessionKind::x11:
      return "x11";
    case SessionKind::wayland:
      return "wayland";
    case SessionKind::other:
      // The last enumerator breaks out to the final return, which also answers for a value outside
      // the enum. Without a default label, compilers that warn about unhandled enumerators will
      // point here when one is added.
      break;
  }
  return "other";
}

std::string_view name_of(CompositorFamily family) {
  switch (family) {
    case CompositorFamily::none:
      return "none";
    case CompositorFamily::wlroots:
      return "wlroots";
    case CompositorFamily::kde:
      return "kde";
    case CompositorFamily::gnome:
      return "gnome";
    case CompositorFamily::other:
      // Differs from "none": a Wayland compositor that was not recognised, not the lack of one.
      break;
  }
  return "other";
}

std::string_view name_of(ShortcutPath path) {
  switch (path) {
    case ShortcutPath::system_hotkeys:
      return "system-hotkeys";
    case ShortcutPath::kde_global_shortcuts:
      return "kde-global-shortcuts";
    case ShortcutPath::shortcuts_portal:
      return "shortcuts-portal";
    case ShortcutPath::command_line:
      break;
  }
  return "command-line";
}

std::string_view name_of(PastePath path) {
  switch (path) {
    case PastePath::system_keys:
      return "system-keys";
    case PastePath::virtual_keyboard:
      return "virtual-keyboard";
    case PastePath::remote_desktop_portal:
      return "remote-desktop-portal";
    case PastePath::clipboard_only:
      break;
  }
  return "clipboard-only";
}

std::string_view name_of(ClipboardPath path) {
  switch (path) {
    case ClipboardPath::toolkit:
      return "toolkit";
    case ClipboardPath::data_control:
      break;
  }
  // A new enumerator without a case of its own would be reported under this name.
  return "data-control";
}

}  // namespace bv::desktop

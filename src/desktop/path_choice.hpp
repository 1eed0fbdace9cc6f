// The paths of a run, chosen from the session's facts (see
// platform/desktop_session.hpp for the facts and how a path is added).
// Pure: the same facts always give the same paths.
#pragma once

#include "platform/desktop_session.hpp"

namespace bv::desktop {

enum class SessionKind { x11, wayland, other };

// Which compositor family runs a Wayland session; none outside one.
enum class CompositorFamily { none, wlroots, kde, gnome, other };

struct DesktopPaths {
  SessionKind session = SessionKind::other;
  CompositorFamily compositor = CompositorFamily::none;
  platform::ShortcutPath shortcut = platform::ShortcutPath::system_hotkeys;
  platform::PastePath paste = platform::PastePath::system_keys;
  platform::ClipboardPath clipboard = platform::ClipboardPath::toolkit;
  // The pill is kept out of window management (platform::Window::make_overlay):
  // wlroots' XWayland would float it in the middle and focus it on a click.
  bool pill_overlay = false;
  friend bool operator==(const DesktopPaths&, const DesktopPaths&) = default;
};

SessionKind session_kind(const platform::SessionFacts& facts);

// What the compositor advertises decides first (its own globals), then
// XDG_CURRENT_DESKTOP, then the names it holds on the session bus.
CompositorFamily compositor_family(const platform::SessionFacts& facts);

// X11 sessions (and systems that are neither) keep the system paths. In a
// Wayland session each kind takes the first path, in the family's order of
// preference, that the session offers and `built` has; there is always
// one: the command line for the shortcut, the clipboard alone for the
// paste, the toolkit's clipboard.
DesktopPaths choose_desktop_paths(const platform::SessionFacts& facts,
                                  const platform::BuiltPaths& built);

}  // namespace bv::desktop

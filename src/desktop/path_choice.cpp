/*
 * Turns the facts of a session into one path each for the shortcut, the paste and the clipboard.
 * choose_desktop_paths settles the session kind, then the compositor family, and hands that family
 * to the three choosers, where it sets the order of preference or rules a path out. A path is
 * taken when `built` has it and the session offers it, which the `offers` overloads read from the
 * advertised globals, the bus names and the portal interfaces. Each kind ends in a path that needs
 * neither. Nothing is kept between calls.
 */
#include "desktop/path_choice.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace bv::desktop {

namespace {

using platform::BuiltPaths;
using platform::ClipboardPath;
using platform::PastePath;
using platform::SessionFacts;
using platform::ShortcutPath;

constexpr std::string_view virtual_keyboard_global = "zwp_virtual_keyboard_manager_v1";
constexpr std::string_view data_control_global = "zwlr_data_control_manager_v1";
constexpr std::string_view kglobalaccel_name = "org.kde.kglobalaccel";
constexpr std::string_view shortcuts_portal_interface = "org.freedesktop.portal.GlobalShortcuts";
constexpr std::string_view remote_desktop_portal_interface = "org.freedesktop.portal.RemoteDesktop";

template <typename T>
bool holds(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Separate from `holds`, whose T would be deduced as both std::string and std::string_view here.
// This compares without building a string for `item`.
bool holds_text(const std::vector<std::string>& list, std::string_view item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

bool any_starts_with(const std::vector<std::string>& list, std::string_view prefix) {
  return std::any_of(list.begin(), list.end(),
                     [prefix](const std::string& s) { return s.starts_with(prefix); });
}

std::string lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, which bytes above 127 are where char is signed;
  // hence the cast to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// XDG_CURRENT_DESKTOP is a colon-separated list, most specific first.
CompositorFamily family_from_desktop_names(std::string_view names) {
  struct Known {
    std::string_view name;
    CompositorFamily family;
  };
  static constexpr std::array<Known, 10> known = {{
      {"kde", CompositorFamily::kde},
      {"gnome", CompositorFamily::gnome},
      {"gnome-classic", CompositorFamily::gnome},
      {"sway", CompositorFamily::wlroots},
      {"wlroots", CompositorFamily::wlroots},
      {"river", CompositorFamily::wlroots},
      {"labwc", CompositorFamily::wlroots},
      {"wayfire", CompositorFamily::wlroots},
      {"hyprland", CompositorFamily::wlroots},
      {"dwl", CompositorFamily::wlroots},
  }};
  const std::string all = lower(names);
  std::size_t start = 0;
  // Takes one piece per round and returns at the first known one. "ubuntu:GNOME" is lowered to 12
  // characters: 0 to 6 gives "ubuntu", which is not in the table, then start is 7 and the rest
  // gives "gnome". Pieces must match whole, so "gnome-classic" needs its own row.
  while (start <= all.size()) {
    // With no colon left, find gives npos, the largest size_t, and min brings it down to the end
    // of the text. The start then becomes size + 1 and ends the loop.
    const std::size_t end = std::min(all.find(':', start), all.size());
    const std::string_view piece = std::string_view(all).substr(start, end - start);
    for (const auto& k : known) {
      if (piece == k.name) return k.family;
    }
    start = end + 1;
  }
  return CompositorFamily::none;
}

// KWin's own protocols. Others offer some of KDE's protocols too (wlroots
// has KDE's server-side decoration and idle protocols), so only Plasma's
// say KWin.
bool has_kwin_globals(const std::vector<std::string>& globals) {
  return any_starts_with(globals, "org_kde_plasma_");
}

CompositorFamily family_from_globals(const std::vector<std::string>& globals) {
  // KWin advertises some wlroots protocols as well: its own come first.
  if (has_kwin_globals(globals)) return CompositorFamily::kde;
  if (holds_text(globals, "gtk_shell1")) return CompositorFamily::gnome;
  if (any_starts_with(globals, "zwlr_")) return CompositorFamily::wlroots;
  // None means that the globals say nothing; compositor_family then turns to the desktop names.
  return CompositorFamily::none;
}

CompositorFamily family_from_bus_names(const std::vector<std::string>& names) {
  if (holds_text(names, "org.kde.KWin")) return CompositorFamily::kde;
  if (holds_text(names, "org.gnome.Mutter.RemoteDesktop") || holds_text(names, "org.gnome.Shell"))
    return CompositorFamily::gnome;
  return CompositorFamily::none;
}

bool offers(const SessionFacts& facts, CompositorFamily family, ShortcutPath path) {
  switch (path) {
    case ShortcutPath::kde_global_shortcuts:
      // The bus name alone is not enough: the compositor must have been recognised as KDE too.
      return family == CompositorFamily::kde && holds_text(facts.bus_names, kglobalaccel_name);
    case ShortcutPath::shortcuts_portal:
      return holds_text(facts.portal_interfaces, shortcuts_portal_interface);
    case ShortcutPath::command_line:
      return true;
    case ShortcutPath::system_hotkeys:
      // Not for Wayland sessions; it stays the default that choose_desktop_paths leaves in place
      // elsewhere.
      return false;
  }
  return false;
}

bool offers(const SessionFacts& facts, PastePath path) {
  switch (path) {
    case PastePath::virtual_keyboard:
      return holds_text(facts.wayland_globals, virtual_keyboard_global);
    case PastePath::remote_desktop_portal:
      return holds_text(facts.portal_interfaces, remote_desktop_portal_interface);
    case PastePath::clipboard_only:
      return true;
    case PastePath::system_keys:
      return false;
  }
  return false;
}

bool offers(const SessionFacts& facts, ClipboardPath path) {
  switch (path) {
    case ClipboardPath::data_control:
      return holds_text(facts.wayland_globals, data_control_global);
    case ClipboardPath::toolkit:
      return true;
  }
  return false;
}

// The first of `order` that passes `usable`; the last one is always usable.
template <typename Path, std::size_t N, typename Usable>
Path first_usable(const std::array<Path, N>& order, Usable usable) {
  for (Path path : order) {
    if (usable(path)) return path;
  }
  // Reached only if `usable` refuses even the last path. The callers here accept theirs outright,
  // and the answer would be the same.
  return order.back();
}

ShortcutPath wayland_shortcut(const SessionFacts& facts, CompositorFamily family,
                              const BuiltPaths& built) {
  static constexpr std::array order = {ShortcutPath::kde_global_shortcuts,
                                       ShortcutPath::shortcuts_portal, ShortcutPath::command_line};
  return first_usable(order, [&](ShortcutPath p) {
    // The command line is accepted before either check, so it needs no entry in `built`. This is
    // what makes the last path usable in every case. On GNOME, for example, the first path fails
    // on the family, the portal wins if it is built and offered, and otherwise the command line is
    // left.
    return p == ShortcutPath::command_line ||
           (holds(built.shortcuts, p) && offers(facts, family, p));
  });
}

PastePath wayland_paste(const SessionFacts& facts, CompositorFamily family,
                        const BuiltPaths& built) {
  // KWin and mutter keep the virtual keyboard for input methods; their
  // portal is the way in for a program.
  static constexpr std::array portal_first = {
      PastePath::remote_desktop_portal, PastePath::virtual_keyboard, PastePath::clipboard_only};
  static constexpr std::array keyboard_first = {
      PastePath::virtual_keyboard, PastePath::remote_desktop_portal, PastePath::clipboard_only};
  // Any other family, an unrecognised one included, tries the virtual keyboard first.
  const bool portal_family = family == CompositorFamily::kde || family == CompositorFamily::gnome;
  // The family changes only the order, not the test. With both paths built and offered, KDE gets
  // the portal and wlroots the virtual keyboard; GNOME without the portal still tries the virtual
  // keyboard before settling for the clipboard alone.
  auto usable = [&](PastePath p) {
    return p == PastePath::clipboard_only || (holds(built.pastes, p) && offers(facts, p));
  };
  return portal_family ? first_usable(portal_first, usable) : first_usable(keyboard_first, usable);
}

ClipboardPath wayland_clipboard(const SessionFacts& facts, CompositorFamily family,
                                const BuiltPaths& built) {
  // mutter carries the X11 clipboard over to Wayland programs by itself,
  // while a Wayland client's selection there briefly takes the focus.
  if (family == CompositorFamily::gnome) return ClipboardPath::toolkit;
  // The toolkit is the fallback for every family, so only data control has to be both built and
  // offered.
  if (holds(built.clipboards, ClipboardPath::data_control) &&
      offers(facts, ClipboardPath::data_control))
    return ClipboardPath::data_control;
  return ClipboardPath::toolkit;
}

}  // namespace

SessionKind session_kind(const SessionFacts& facts) {
  // Wayland is asked first, so a session with both facts set, as when XWayland runs, counts as
  // Wayland.
  if (facts.wayland) return SessionKind::wayland;
  if (facts.x11) return SessionKind::x11;
  return SessionKind::other;
}

CompositorFamily compositor_family(const SessionFacts& facts) {
  if (!facts.wayland) return CompositorFamily::none;
  // All three guesses are made before the loop starts, and their order in the list is their rank.
  // A session with "zwlr_" globals and a desktop name of "KDE" is therefore wlroots.
  for (auto family :
       {family_from_globals(facts.wayland_globals),
        family_from_desktop_names(facts.current_desktop), family_from_bus_names(facts.bus_names)}) {
    if (family != CompositorFamily::none) return family;
  }
  // A Wayland session that no clue could place: `other`, as `none` is kept for sessions outside
  // Wayland.
  return CompositorFamily::other;
}

DesktopPaths choose_desktop_paths(const SessionFacts& facts, const BuiltPaths& built) {
  DesktopPaths paths;
  paths.session = session_kind(facts);
  // Leaving here keeps the defaults of DesktopPaths: system hotkeys, system keys, the toolkit's
  // clipboard, no overlay and no compositor.
  if (paths.session != SessionKind::wayland) return paths;
  // Must be set before the lines below, which all read it.
  paths.compositor = compositor_family(facts);
  paths.shortcut = wayland_shortcut(facts, paths.compositor, built);
  paths.paste = wayland_paste(facts, paths.compositor, built);
  paths.clipboard = wayland_clipboard(facts, paths.compositor, built);
  paths.pill_overlay = paths.compositor == CompositorFamily::wlroots;
  return paths;
}

}  // namespace bv::desktop

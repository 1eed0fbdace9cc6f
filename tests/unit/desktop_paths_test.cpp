/*
 * Describes desktop sessions as plain values and checks which paths choose_desktop_paths picks for
 * them. The sample sessions go into a table together with a list of built paths, and each row
 * names the session kind, compositor family, shortcut, paste and clipboard path it expects. A path
 * must be both offered by the session and present in the built list, or the choice falls back to a
 * plainer one. A separate test covers a bus name that appears on the wrong compositor.
 */
#include <gtest/gtest.h>

#include "desktop/path_choice.hpp"
#include "desktop/path_names.hpp"

namespace bv::desktop {
namespace {

using platform::BuiltPaths;
using platform::ClipboardPath;
using platform::PastePath;
using platform::SessionFacts;
using platform::ShortcutPath;

// Every path built, as a backend with all of them would list them.
BuiltPaths everything_built() {
  return {.shortcuts = {ShortcutPath::system_hotkeys, ShortcutPath::kde_global_shortcuts,
                        ShortcutPath::shortcuts_portal, ShortcutPath::command_line},
          .pastes = {PastePath::system_keys, PastePath::virtual_keyboard,
                     PastePath::remote_desktop_portal, PastePath::clipboard_only},
          .clipboards = {ClipboardPath::toolkit, ClipboardPath::data_control}};
}

// What the measured desktops advertise (the globals that matter here).
SessionFacts sway() {
  // The org_kde globals do not make this a KDE session: the rows that use these facts expect
  // wlroots.
  return {.wayland = true,
          .x11 = true,
          .wayland_globals = {"wl_seat", "zwlr_layer_shell_v1", "zwp_virtual_keyboard_manager_v1",
                              "zwlr_data_control_manager_v1",
                              "org_kde_kwin_server_decoration_manager", "org_kde_kwin_idle"}};
}
SessionFacts kwin() {
  // Offers the virtual keyboard and the RemoteDesktop portal at once; the table expects the portal
  // to win here, while sway, which has no portal, pastes through the virtual keyboard.
  return {.wayland = true,
          .x11 = true,
          .current_desktop = "KDE",
          .wayland_globals = {"wl_seat", "org_kde_plasma_shell",
                              "org_kde_kwin_server_decoration_manager", "zwlr_layer_shell_v1",
                              "zwlr_data_control_manager_v1", "zwp_virtual_keyboard_manager_v1"},
          .bus_names = {"org.kde.kglobalaccel", "org.kde.KWin", "org.freedesktop.portal.Desktop"},
          .portal_interfaces = {"org.freedesktop.portal.GlobalShortcuts",
                                "org.freedesktop.portal.RemoteDesktop"}};
}
SessionFacts mutter() {
  // With no data control global and no GlobalShortcuts interface, the table expects the toolkit
  // clipboard and the command line for shortcuts.
  return {.wayland = true,
          .x11 = true,
          .wayland_globals = {"wl_seat", "gtk_shell1"},
          .bus_names = {"org.freedesktop.portal.Desktop"},
          .portal_interfaces = {"org.freedesktop.portal.RemoteDesktop"}};
}

struct ChoiceCase {
  const char* name;
  SessionFacts facts;
  BuiltPaths built;
  // Fields a row leaves out keep the defaults of DesktopPaths, which the x11 row and the empty one
  // rely on.
  DesktopPaths expected;
};

TEST(DesktopPaths, EachSessionGetsTheBestPathItOffersAndThisBuildHas) {
  const BuiltPaths all = everything_built();
  // Lists neither command_line nor clipboard_only, yet the sway row that uses it expects both: the
  // last fallbacks apply even when a build does not list them.
  const BuiltPaths x11_only = {.shortcuts = {ShortcutPath::system_hotkeys},
                               .pastes = {PastePath::system_keys},
                               .clipboards = {ClipboardPath::toolkit}};
  // Both wayland and x11 are set, and the rows expect a Wayland session, so wayland takes
  // precedence.
  SessionFacts bare_wayland{.wayland = true, .x11 = true, .wayland_globals = {"wl_seat"}};
  SessionFacts sway_by_name = bare_wayland;
  // The desktop name is a colon-separated list, and the match is on its second entry. It settles
  // only the family: with no useful globals, paste and clipboard still fall back.
  sway_by_name.current_desktop = "foo:sway";
  const std::vector<ChoiceCase> cases = {
      {"x11 keeps the system paths",
       {.x11 = true, .current_desktop = "KDE"},
       all,
       {.session = SessionKind::x11}},
      {"neither (Windows) keeps them too", {}, all, {}},
      {"sway",
       sway(),
       all,
       {SessionKind::wayland, CompositorFamily::wlroots, ShortcutPath::command_line,
        PastePath::virtual_keyboard, ClipboardPath::data_control}},
      {"sway without the wayland paths built",
       sway(),
       x11_only,
       {SessionKind::wayland, CompositorFamily::wlroots, ShortcutPath::command_line,
        PastePath::clipboard_only, ClipboardPath::toolkit}},
      {"kwin prefers kglobalaccel and its portal",
       kwin(),
       all,
       {SessionKind::wayland, CompositorFamily::kde, ShortcutPath::kde_global_shortcuts,
        PastePath::remote_desktop_portal, ClipboardPath::data_control}},
      {"mutter keeps the toolkit's clipboard",
       mutter(),
       all,
       {SessionKind::wayland, CompositorFamily::gnome, ShortcutPath::command_line,
        PastePath::remote_desktop_portal, ClipboardPath::toolkit}},
      {"a compositor that offers nothing",
       bare_wayland,
       all,
       {SessionKind::wayland, CompositorFamily::other, ShortcutPath::command_line,
        PastePath::clipboard_only, ClipboardPath::toolkit}},
      {"the desktop's name when the globals say nothing",
       sway_by_name,
       all,
       {SessionKind::wayland, CompositorFamily::wlroots, ShortcutPath::command_line,
        PastePath::clipboard_only, ClipboardPath::toolkit}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DesktopPaths got = choose_desktop_paths(c.facts, c.built);
    // Compared by name so that a failure prints readable text instead of raw enum values.
    EXPECT_EQ(name_of(got.session), name_of(c.expected.session));
    EXPECT_EQ(name_of(got.compositor), name_of(c.expected.compositor));
    EXPECT_EQ(name_of(got.shortcut), name_of(c.expected.shortcut));
    EXPECT_EQ(name_of(got.paste), name_of(c.expected.paste));
    EXPECT_EQ(name_of(got.clipboard), name_of(c.expected.clipboard));
    // Derived from the family rather than stored in the row: kwin advertises zwlr_layer_shell_v1
    // as well, but must not get the overlay.
    EXPECT_EQ(got.pill_overlay, c.expected.compositor == CompositorFamily::wlroots);
  }
}

// kglobalaccel only hears keys that KWin hands it; on another compositor
// it would never fire.
TEST(DesktopPaths, KglobalaccelOutsideKdeIsNotUsed) {
  // Differs from the sway row only in the bus name, so that name alone must not change the
  // shortcut path.
  SessionFacts facts = sway();
  facts.bus_names = {"org.kde.kglobalaccel"};
  EXPECT_EQ(choose_desktop_paths(facts, everything_built()).shortcut, ShortcutPath::command_line);
}

}  // namespace
}  // namespace bv::desktop

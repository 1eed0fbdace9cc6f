// The facts of the session (platform/desktop_session.hpp), asked of the
// toolkit, the environment, the compositor and the session bus, once at
// start. Each question that gets no answer leaves its fact out.
#include <wayland-client.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/desktop_session.hpp"
#include "platform/linux/dbus.bus.hpp"
#include "platform/linux/x11.gdk.hpp"

namespace bv::platform {

namespace {

using linux_backend::GErrorBox;

constexpr const char* portal_name = "org.freedesktop.portal.Desktop";
constexpr const char* portal_path = "/org/freedesktop/portal/desktop";
// A portal that is up answers at once; one that hangs must not hold the start.
constexpr int bus_timeout_ms = 1000;
// A portal the bus starts first starts its desktop's backends.
constexpr int portal_start_timeout_ms = 5000;

void on_global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  static_cast<std::vector<std::string>*>(data)->emplace_back(interface);
}
void on_global_remove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener registry_listener = {&on_global, &on_global_remove};

// The interfaces the compositor advertises; false when none answers.
// WAYLAND_DISPLAY is read here, not left to libwayland, which would try
// "wayland-0" without it and so find a compositor of another session.
bool wayland_globals(std::vector<std::string>& globals) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (!name || !*name) return false;
  wl_display* display = wl_display_connect(name);
  if (!display) return false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, &globals);
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return answered;
}

GVariant* call_bus(GDBusConnection* bus, const char* name, const char* path, const char* interface,
                   const char* method, const GVariantType* reply, bool start = false) {
  GErrorBox err;
  return g_dbus_connection_call_sync(
      bus, name, path, interface, method, nullptr, reply,
      start ? G_DBUS_CALL_FLAGS_NONE : G_DBUS_CALL_FLAGS_NO_AUTO_START,
      start ? portal_start_timeout_ms : bus_timeout_ms, nullptr, err.out());
}

// The well-known names that have an owner (unique ":1.42" names left out),
// or, with ListActivatableNames, those the bus would start when asked.
std::vector<std::string> owned_names(GDBusConnection* bus, const char* method = "ListNames") {
  std::vector<std::string> names;
  GVariant* reply = call_bus(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                             "org.freedesktop.DBus", method, G_VARIANT_TYPE("(as)"));
  if (!reply) return names;
  GVariantIter* iter = nullptr;
  g_variant_get(reply, "(as)", &iter);
  const char* name = nullptr;
  while (g_variant_iter_next(iter, "&s", &name)) {
    if (name[0] != ':') names.emplace_back(name);
  }
  g_variant_iter_free(iter);
  g_variant_unref(reply);
  return names;
}

// The portal's interfaces, from its introspection: it lists those that a
// backend of this desktop implements. The bus starts a portal that is not
// running yet, as for the first program that uses it: desktops start theirs
// when first asked, and a program started at login may well be the first.
std::vector<std::string> portal_interfaces(GDBusConnection* bus) {
  std::vector<std::string> interfaces;
  GVariant* reply = call_bus(bus, portal_name, portal_path, "org.freedesktop.DBus.Introspectable",
                             "Introspect", G_VARIANT_TYPE("(s)"), true);
  if (!reply) return interfaces;
  const char* xml = nullptr;
  g_variant_get(reply, "(&s)", &xml);
  if (GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(xml, nullptr)) {
    for (GDBusInterfaceInfo** i = node->interfaces; i && *i; ++i) {
      interfaces.emplace_back((*i)->name);
    }
    g_dbus_node_info_unref(node);
  }
  g_variant_unref(reply);
  return interfaces;
}

bool holds(const std::vector<std::string>& list, const char* item) {
  for (const auto& s : list) {
    if (s == item) return true;
  }
  return false;
}

}  // namespace

SessionFacts probe_desktop_session() {
  SessionFacts facts;
  GdkDisplay* display = gdk_display_get_default();
  facts.x11 = display && GDK_IS_X11_DISPLAY(display);
  if (const char* desktop = std::getenv("XDG_CURRENT_DESKTOP")) facts.current_desktop = desktop;
  facts.wayland = wayland_globals(facts.wayland_globals);
  // Only a Wayland session takes a path through the bus: an X11 session
  // neither waits on the bus at start nor starts a desktop portal it will
  // not use.
  if (!facts.wayland) return facts;
  if (auto bus = linux_backend::session_bus()) {
    facts.bus_names = owned_names(bus->get());
    if (holds(facts.bus_names, portal_name) ||
        holds(owned_names(bus->get(), "ListActivatableNames"), portal_name)) {
      facts.portal_interfaces = portal_interfaces(bus->get());
    }
  }
  return facts;
}

}  // namespace bv::platform

/*
 * Gets the session connection, claims a name on it and finds out which user sent a call. The first
 * two block the calling thread until they have a result; the sender check returns at once and
 * reports through a callback. Its state is a heap object that travels as the call's user data and
 * is freed by the reply handler.
 */
#include "platform/linux/dbus.bus.hpp"

#include <unistd.h>

#include <memory>

namespace bv::platform::linux_backend {

Result<GObjectRef<GDBusConnection>> session_bus() {
  GErrorBox err;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, err.out());
  if (!bus) return error("no session bus: " + err.message());
  return GObjectRef<GDBusConnection>(bus);
}

Result<bool> request_name_now(GDBusConnection* bus, std::string_view name) {
  constexpr guint32 do_not_queue = 4;
  constexpr guint32 primary_owner = 1, already_owner = 4;
  GErrorBox err;
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
      g_variant_new("(su)", std::string(name).c_str(), do_not_queue), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, err.out());
  if (!reply) return error("could not ask the session bus for a name: " + err.message());
  guint32 answer = 0;
  g_variant_get(reply, "(u)", &answer);
  g_variant_unref(reply);
  // An answer of 4 counts as success too, so asking again for a name this connection holds still
  // gives true; 3, the name being held elsewhere, gives false.
  return answer == primary_owner || answer == already_owner;
}

std::string object_path_for(std::string_view name) {
  std::string path = "/";
  for (char c : name) path += c == '.' ? '/' : c;
  return path;
}

namespace {

struct CallerCheck {
  std::function<void(bool)> done;
};

void on_unix_user(GObject* bus, GAsyncResult* result, gpointer data) {
  // Takes back the object allocated for the call, so it is freed once done has run.
  std::unique_ptr<CallerCheck> check(static_cast<CallerCheck*>(data));
  GErrorBox err;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, err.out());
  // Stays false when no reply comes, so a failed or timed-out lookup counts as another user.
  bool same = false;
  if (reply) {
    guint32 uid = 0;
    g_variant_get(reply, "(u)", &uid);
    same = uid == static_cast<guint32>(getuid());
    g_variant_unref(reply);
  }
  check->done(same);
}

}  // namespace

void check_caller_is_this_user(GDBusConnection* bus, const char* sender,
                               std::function<void(bool)> done) {
  if (!sender) {  // a peer-to-peer connection: only this process made it
    done(true);
    return;
  }
  g_dbus_connection_call(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "GetConnectionUnixUser", g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, on_unix_user, new CallerCheck{std::move(done)});
}

}  // namespace bv::platform::linux_backend

/*
 * Turns a portal call that answers by signal into one that blocks and returns its result.
 * portal_request adds a fresh token to the options, builds the argument tuple and makes a private
 * main context the thread's default. call_and_wait then subscribes on the path that follows from
 * the token, makes the call and runs that context until on_response or on_timeout marks the shared
 * Answer.
 */
#include "platform/linux/dbus.portal_request.hpp"

#include <atomic>

#include "platform/linux/dbus.bus.hpp"

namespace bv::platform::linux_backend {

namespace {

constexpr const char* request_interface = "org.freedesktop.portal.Request";
constexpr int call_timeout_ms = 5000;
// The portal's answers: granted, cancelled by the user, anything else.
constexpr guint32 granted = 0, cancelled = 1;

// Lives on the stack of call_and_wait, which unsubscribes and destroys the timer before it goes.
// The initial code is neither granted nor cancelled.
struct Answer {
  bool done = false;
  bool timed_out = false;
  guint32 code = 2;
  GVariant* results = nullptr;
};

// ":1.42" and "req" -> "/org/freedesktop/portal/desktop/request/1_42/req"
std::string request_path(GDBusConnection* bus, const std::string& token) {
  std::string sender = g_dbus_connection_get_unique_name(bus);
  if (!sender.empty() && sender[0] == ':') sender.erase(0, 1);
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return std::string(portal_path) + "/request/" + sender + "/" + token;
}

void on_response(GDBusConnection*, const char*, const char*, const char*, const char*,
                 GVariant* args, gpointer data) {
  auto* answer = static_cast<Answer*>(data);
  // The type check must come before the unpacking, which needs exactly this shape. A second signal
  // is ignored, since it would overwrite results and leak the reference held there.
  if (answer->done || !g_variant_is_of_type(args, G_VARIANT_TYPE("(ua{sv})"))) return;
  g_variant_get(args, "(u@a{sv})", &answer->code, &answer->results);
  answer->done = true;
}

gboolean on_timeout(gpointer data) {
  static_cast<Answer*>(data)->timed_out = true;
  return G_SOURCE_REMOVE;
}

// Runs while it is the thread's default context: the subscription's
// signals are dispatched on it.
Result<GVariant*> call_and_wait(GMainContext* context, GDBusConnection* bus, const char* interface,
                                const char* method, GVariant* arguments, const std::string& token,
                                std::chrono::milliseconds answer_within) {
  Answer answer;
  const std::string path = request_path(bus, token);
  const guint subscription = g_dbus_connection_signal_subscribe(
      bus, portal_service, request_interface, "Response", path.c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, &on_response, &answer, nullptr);
  GErrorBox err;
  // This blocks without running the context, so a Response that arrives meanwhile stays queued
  // until the loop below.
  GVariant* handle = g_dbus_connection_call_sync(
      bus, portal_service, portal_path, interface, method, arguments, G_VARIANT_TYPE("(o)"),
      G_DBUS_CALL_FLAGS_NONE, call_timeout_ms, nullptr, err.out());
  if (!handle) {
    g_dbus_connection_signal_unsubscribe(bus, subscription);
    return error(std::string("the desktop portal refused ") + method + ": " + err.message());
  }
  g_variant_unref(handle);
  // The clock starts only once the method has returned: with ten seconds allowed, the whole wait
  // can reach about fifteen.
  GSource* timeout = g_timeout_source_new(static_cast<guint>(answer_within.count()));
  g_source_set_callback(timeout, &on_timeout, &answer, nullptr);
  g_source_attach(timeout, context);
  while (!answer.done && !answer.timed_out) g_main_context_iteration(context, TRUE);
  g_source_destroy(timeout);
  g_source_unref(timeout);
  g_dbus_connection_signal_unsubscribe(bus, subscription);

  if (!answer.done) return error(std::string("the desktop portal did not answer ") + method);
  // The reference taken in on_response passes to the caller here; on the other paths it is dropped
  // below.
  if (answer.code == granted) return answer.results;
  if (answer.results) g_variant_unref(answer.results);
  // The keyboard session compares this text to tell a refusal from a failure it may retry, so it
  // must go out unchanged.
  if (answer.code == cancelled) return error(portal_refused_message);
  return error(std::string("the desktop portal could not carry out ") + method);
}

}  // namespace

std::string portal_token(const char* what) {
  static std::atomic<unsigned> counter{0};
  // The counter is shared by all prefixes: "session" then "request" in a new process give
  // bv_session_1 and bv_request_2.
  return std::string("bv_") + what + "_" + std::to_string(++counter);
}

Result<GVariant*> portal_request(GDBusConnection* bus, const char* interface, const char* method,
                                 GVariant* arguments_before, GVariantBuilder* options,
                                 std::chrono::milliseconds answer_within) {
  const std::string token = portal_token("request");
  g_variant_builder_add(options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  GVariantBuilder arguments;
  g_variant_builder_init(&arguments, G_VARIANT_TYPE_TUPLE);
  // An "(o)" tuple becomes "(oa{sv})"; null gives just "(a{sv})".
  if (arguments_before) {
    GVariantIter iter;
    g_variant_iter_init(&iter, arguments_before);
    while (GVariant* item = g_variant_iter_next_value(&iter)) {
      g_variant_builder_add_value(&arguments, item);
      g_variant_unref(item);
    }
    // Sinking first turns a floating tuple into an owned one, so the unref releases it; the
    // builder keeps its own references to the items.
    g_variant_unref(g_variant_ref_sink(arguments_before));
  }
  // This uses up the caller's builder, which must be initialised again before another request.
  g_variant_builder_add_value(&arguments, g_variant_builder_end(options));

  GMainContext* context = g_main_context_new();
  g_main_context_push_thread_default(context);
  auto answer = call_and_wait(context, bus, interface, method, g_variant_builder_end(&arguments),
                              token, answer_within);
  g_main_context_pop_thread_default(context);
  g_main_context_unref(context);
  return answer;
}

}  // namespace bv::platform::linux_backend

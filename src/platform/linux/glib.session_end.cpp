// SIGTERM (the session ending, a service manager), SIGINT (Ctrl+C) and
// SIGHUP (the terminal or session gone) through GLib, which turns each
// into a call on the main loop: the handler may then do anything, where a
// plain signal handler could do almost nothing.
#include <glib-unix.h>

#include <csignal>

#include "platform/session_end.hpp"

namespace bv::platform {

namespace {

// Set once, before the loop runs; the signal sources call it to the end.
std::function<void()>& session_end_handler() {
  static std::function<void()> handler;
  return handler;
}

gboolean on_signal(gpointer) {
  if (session_end_handler()) session_end_handler()();
  return G_SOURCE_CONTINUE;
}

}  // namespace

void watch_for_session_end(std::function<void()> handler) {
  session_end_handler() = std::move(handler);
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(signal_number, on_signal, nullptr);
  }
}

}  // namespace bv::platform

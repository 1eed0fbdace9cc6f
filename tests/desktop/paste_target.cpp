// The application the desktop tests paste into: one window with one GTK
// text entry, as a user's editor would have. It prints a line whenever the
// entry's text changes: the monotonic time in nanoseconds and the text as a
// JSON string, so a test (or the paste benchmark) can see what arrived and
// when. "ready" is printed once the window is on screen; with
// --report-focus after the title, "focus 1" and "focus 0" too when the
// window gains and loses the keyboard focus. On its
// standard input it takes "clipboard" (it answers "clipboard " and the
// clipboard's text as a JSON string, or null) and "copy " with a JSON
// string (it owns the clipboard with that text and answers "copied"): on
// Wayland only a program with the focus may read or set the clipboard.
#include <gtk/gtk.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "base/json.hpp"

namespace {

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void on_changed(GtkEditable* entry, gpointer) {
  const std::string text = gtk_entry_get_text(GTK_ENTRY(entry));
  std::printf("%lld %s\n", monotonic_ns(), bv::Json(text).dump().c_str());
  std::fflush(stdout);
}

void on_active(GObject* window, GParamSpec*, gpointer) {
  std::printf("focus %d\n", gtk_window_is_active(GTK_WINDOW(window)) ? 1 : 0);
  std::fflush(stdout);
}

void on_clipboard_text(GtkClipboard*, const gchar* text, gpointer) {
  std::printf("clipboard %s\n", text ? bv::Json(std::string(text)).dump().c_str() : "null");
  std::fflush(stdout);
}

gboolean on_command(GIOChannel* channel, GIOCondition, gpointer) {
  gchar* line = nullptr;
  if (g_io_channel_read_line(channel, &line, nullptr, nullptr, nullptr) != G_IO_STATUS_NORMAL) {
    return FALSE;  // the test closed our input: no more commands
  }
  const std::string command = g_strchomp(line);
  g_free(line);
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  if (command == "clipboard") {
    gtk_clipboard_request_text(clipboard, &on_clipboard_text, nullptr);
  } else if (command.starts_with("copy ")) {
    const auto text = bv::Json::parse(command.substr(5)).get<std::string>();
    gtk_clipboard_set_text(clipboard, text.c_str(), static_cast<gint>(text.size()));
    std::printf("copied\n");
    std::fflush(stdout);
  }
  return TRUE;
}

gboolean on_mapped(GtkWidget*, GdkEvent*, gpointer) {
  std::printf("ready\n");
  std::fflush(stdout);
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), argc > 1 ? argv[1] : "bv paste target");
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 80);
  GtkWidget* entry = gtk_entry_new();
  gtk_container_add(GTK_CONTAINER(window), entry);
  g_signal_connect(entry, "changed", G_CALLBACK(on_changed), nullptr);
  g_signal_connect(window, "map-event", G_CALLBACK(on_mapped), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  if (argc > 2 && std::string(argv[2]) == "--report-focus") {
    g_signal_connect(window, "notify::is-active", G_CALLBACK(on_active), nullptr);
  }
  GIOChannel* input = g_io_channel_unix_new(0);
  g_io_add_watch(input, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), &on_command, nullptr);
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(entry);
  gtk_main();
  return 0;
}

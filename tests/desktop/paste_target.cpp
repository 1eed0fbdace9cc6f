// The application the desktop tests paste into: one window with one GTK
// text entry, as a user's editor would have. It prints a line whenever the
// entry's text changes: the monotonic time in nanoseconds and the text as a
// JSON string, so a test (or the paste benchmark) can see what arrived and
// when. "ready" is printed once the window is on screen.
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
  gtk_widget_show_all(window);
  gtk_widget_grab_focus(entry);
  gtk_main();
  return 0;
}

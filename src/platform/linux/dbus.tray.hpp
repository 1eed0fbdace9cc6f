// The tray icon on Linux, written for the session bus directly: a
// StatusNotifierItem (the icon, its tooltip and state) and its menu as a
// com.canonical.dbusmenu object, announced to the StatusNotifierWatcher
// that GNOME's AppIndicator extension, KDE Plasma, Xfce, LXQt and
// waybar's tray provide. The program already talks to the bus for its one
// instance; the indicator libraries would add four libraries and a
// widget-toolkit menu to export what is here a dozen properties, and want
// each state's icon as a file on disk where this sends the pixels.
#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/linux/dbus.bus.hpp"
#include "platform/tray.hpp"

namespace bv::platform::linux_backend {

// The menu object: it serves the items it is given and reports a click.
class DbusTrayMenu {
 public:
  DbusTrayMenu(GDBusConnection* bus, std::function<void(int id)> on_click);
  ~DbusTrayMenu();
  DbusTrayMenu(const DbusTrayMenu&) = delete;
  DbusTrayMenu& operator=(const DbusTrayMenu&) = delete;

  static constexpr const char* path = "/MenuBar";
  Status export_object();
  void set_items(std::vector<TrayMenuItem> items);
  void set_right_to_left(bool rtl) { rtl_ = rtl; }

 private:
  static void on_call(GDBusConnection*, const char* sender, const char*, const char*,
                      const char* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                      gpointer self);
  static GVariant* on_property(GDBusConnection*, const char*, const char*, const char*,
                               const char* name, GError**, gpointer self);
  GVariant* layout() const;
  GVariant* item_properties(const TrayMenuItem& item) const;
  GVariant* group_properties(GVariant* ids) const;
  void clicked(int id);

  GDBusConnection* bus_;
  std::function<void(int)> on_click_;
  std::vector<TrayMenuItem> items_;
  guint32 revision_ = 1;
  bool rtl_ = false;
  GDBusNodeInfo* node_ = nullptr;
  guint registration_ = 0;
};

}  // namespace bv::platform::linux_backend

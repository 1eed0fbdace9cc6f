/*
 * Puts an icon in the desktop's tray over the session bus. A DbusTray is built on a connection,
 * and start() then exports the menu, exports the icon, takes a bus name and begins to watch for
 * the tray's watcher, in that order. Hosts pull the look through on_property and are told by
 * signals when to read it again, while clicks come back through on_call or the menu and end in the
 * caller's TrayHandlers. Whether a host shows the icon is tracked in host_shown_, so the caller
 * hears only of changes.
 */
#include "platform/linux/dbus.tray.hpp"

#include <unistd.h>

#include <memory>
#include <string_view>

namespace bv::platform {

namespace {

using linux_backend::DbusTrayMenu;
using linux_backend::GErrorBox;
using linux_backend::GObjectRef;

constexpr const char* item_path = "/StatusNotifierItem";
constexpr const char* item_interface = "org.kde.StatusNotifierItem";
// The watcher uses this one string both as its bus name and as its interface name, which is why
// calls and subscriptions below pass it twice.
constexpr const char* watcher_name = "org.kde.StatusNotifierWatcher";
constexpr const char* watcher_path = "/StatusNotifierWatcher";

// GLib checks calls and property reads against this description before they reach on_call and
// on_property. A property added here needs a branch in on_property that returns the declared type,
// and a method given an out argument could no longer be answered with the empty reply of on_call.
constexpr const char* item_xml = R"(<node>
 <interface name='org.kde.StatusNotifierItem'>
  <property name='Category' type='s' access='read'/>
  <property name='Id' type='s' access='read'/>
  <property name='Title' type='s' access='read'/>
  <property name='Status' type='s' access='read'/>
  <property name='WindowId' type='i' access='read'/>
  <property name='IconName' type='s' access='read'/>
  <property name='IconPixmap' type='a(iiay)' access='read'/>
  <property name='AttentionIconName' type='s' access='read'/>
  <property name='AttentionIconPixmap' type='a(iiay)' access='read'/>
  <property name='ToolTip' type='(sa(iiay)ss)' access='read'/>
  <property name='ItemIsMenu' type='b' access='read'/>
  <property name='Menu' type='o' access='read'/>
  <method name='ContextMenu'><arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/></method>
  <method name='Activate'><arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/></method>
  <method name='SecondaryActivate'><arg name='x' type='i' direction='in'/><arg name='y' type='i' direction='in'/></method>
  <method name='Scroll'><arg name='delta' type='i' direction='in'/><arg name='orientation' type='s' direction='in'/></method>
  <signal name='NewTitle'/>
  <signal name='NewIcon'/>
  <signal name='NewAttentionIcon'/>
  <signal name='NewToolTip'/>
  <signal name='NewStatus'><arg name='status' type='s'/></signal>
 </interface>
</node>)";

// Each pixel as the protocol wants it: alpha, red, green, blue, in that
// order of bytes, whatever the machine's own order.
GVariant* pixmaps(const std::vector<TrayImage>& images) {
  GVariantBuilder list;
  g_variant_builder_init(&list, G_VARIANT_TYPE("a(iiay)"));
  for (const auto& image : images) {
    std::string bytes;
    bytes.reserve(image.argb.size() * 4);
    for (std::uint32_t pixel : image.argb) {
      // Shifting the value, rather than copying its memory, fixes the order: 0x80FF0010 gives the
      // bytes 80, FF, 00, 10 on any machine.
      for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((pixel >> shift) & 0xFF);
    }
    // The array copies the bytes, so the local string may go at the end of each turn. The "@ay"
    // below takes over the floating reference, and nothing is left to release here.
    GVariant* data = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
    g_variant_builder_add(&list, "(ii@ay)", image.width, image.height, data);
  }
  return g_variant_builder_end(&list);
}

class DbusTray final : public TrayIcon {
 public:
  // The menu borrows the raw bus pointer and its callback captures this, so bus_ must be set
  // before menu_ and the object must stay at one address; create_tray_icon keeps it on the heap.
  DbusTray(GObjectRef<GDBusConnection> bus, std::string id, std::string title, TrayLook look,
           TrayHandlers handlers)
      : bus_(std::move(bus)),
        id_(std::move(id)),
        title_(std::move(title)),
        look_(std::move(look)),
        handlers_(std::move(handlers)),
        menu_(bus_.get(), [this](int item) {
          if (handlers_.on_menu_item) handlers_.on_menu_item(item);
        }) {}

  // Each id or pointer is still zero if start() did not get that far, so a tray that failed
  // halfway can be destroyed too. All of this needs bus_, which is released only after the body
  // has run.
  ~DbusTray() override {
    if (watch_) g_bus_unwatch_name(watch_);
    for (guint subscription : subscriptions_)
      g_dbus_connection_signal_unsubscribe(bus_.get(), subscription);
    if (registration_) g_dbus_connection_unregister_object(bus_.get(), registration_);
    if (node_) g_dbus_node_info_unref(node_);
  }

  Status start(std::vector<TrayMenuItem> menu) {
    // Nothing is registered yet, so this stores the items without sending a signal.
    menu_.set_items(std::move(menu));
    if (auto exported = menu_.export_object(); !exported) return exported;
    GErrorBox err;
    node_ = g_dbus_node_info_new_for_xml(item_xml, err.out());
    if (!node_) return error("the tray icon's interface: " + err.message());
    // The setter is null because the interface declares its properties as read only.
    static const GDBusInterfaceVTable vtable = {
        &DbusTray::on_call, &DbusTray::on_property, nullptr, {}};
    registration_ = g_dbus_connection_register_object(bus_.get(), item_path, node_->interfaces[0],
                                                      &vtable, this, nullptr, err.out());
    if (!registration_) return error("the tray icon: " + err.message());
    // The name the protocol asks an item to take: the process and a count.
    name_ = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    // The result has two layers: an error when the request itself failed, and false when the name
    // was not obtained. Process 4242 asks for "org.kde.StatusNotifierItem-4242-1".
    auto took = linux_backend::request_name_now(bus_.get(), name_);
    if (!took) return took.error();
    if (!*took) return error("another tray icon holds " + name_);
    follow_hosts();
    // This comes last because on_watcher_appeared announces name_, and a host may then read the
    // icon and the menu at once, so both objects and the name must already be there.
    watch_ = g_bus_watch_name_on_connection(bus_.get(), watcher_name, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                            &DbusTray::on_watcher_appeared,
                                            &DbusTray::on_watcher_vanished, this, nullptr);
    return {};
  }

  void set_look(TrayLook look) override {
    // Compared before the move below overwrites the old look.
    const bool attention_changed = look.needs_attention != look_.needs_attention;
    look_ = std::move(look);
    // These signals carry no values: a host that hears them reads the properties again, so look_
    // must be replaced first. NewStatus does carry its value, and goes out only when the attention
    // flag has flipped.
    emit("NewIcon", nullptr);
    emit("NewAttentionIcon", nullptr);
    emit("NewToolTip", nullptr);
    if (attention_changed) emit("NewStatus", g_variant_new("(s)", status()));
  }

  void set_menu(std::vector<TrayMenuItem> items) override { menu_.set_items(std::move(items)); }
  void set_right_to_left(bool rtl) override { menu_.set_right_to_left(rtl); }

 private:
  const char* status() const { return look_.needs_attention ? "NeedsAttention" : "Active"; }

  void emit(const char* signal, GVariant* parameters) {
    // The null destination makes this a broadcast to whoever listens, and the null error pointer
    // means a failed send is ignored.
    g_dbus_connection_emit_signal(bus_.get(), nullptr, item_path, item_interface, signal,
                                  parameters, nullptr);
  }

  // Passes on changes only. As host_shown_ starts false, the answers false, true, true, false lead
  // to two calls: one with true, then one with false.
  void host_changed(bool shown) {
    if (shown == host_shown_) return;
    host_shown_ = shown;
    if (handlers_.on_host_changed) handlers_.on_host_changed(shown);
  }

  // A host may come, go or be replaced while the watcher stays: each time
  // the watcher's word is asked again.
  void follow_hosts() {
    // Both signals lead to the same question, since one host leaving does not tell whether another
    // remains.
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
      subscriptions_.push_back(g_dbus_connection_signal_subscribe(
          bus_.get(), watcher_name, watcher_name, signal, watcher_path, nullptr,
          G_DBUS_SIGNAL_FLAGS_NONE,
          [](GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
             gpointer self) { static_cast<DbusTray*>(self)->ask_whether_a_host_is_there(); },
          this, nullptr));
    }
  }

  // Asks without blocking; the answer arrives in on_host_answer. GLib turns a reply of any type
  // but "(v)" into an error, so the unpacking there can rely on the shape.
  void ask_whether_a_host_is_there() {
    g_dbus_connection_call(bus_.get(), watcher_name, watcher_path,
                           "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", watcher_name, "IsStatusNotifierHostRegistered"),
                           G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                           &DbusTray::on_host_answer, this);
  }

  static void on_host_answer(GObject* bus, GAsyncResult* result, gpointer self) {
    GErrorBox err;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, err.out());
    // A failed call, such as one to a watcher that has just left, counts as no host.
    bool shown = false;
    if (reply) {
      GVariant* value = nullptr;
      g_variant_get(reply, "(v)", &value);
      // The type inside the variant is the watcher's choice, so it is tested before being read as
      // a boolean.
      shown = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
      g_variant_unref(value);
      g_variant_unref(reply);
    }
    static_cast<DbusTray*>(self)->host_changed(shown);
  }

  // Runs whenever the watcher's name gains an owner, so a restarted watcher, which knows nothing
  // of earlier items, is told of this one again. No reply is awaited for the registration; the
  // host question that follows decides what the caller hears.
  static void on_watcher_appeared(GDBusConnection* bus, const char*, const char*, gpointer self) {
    auto* tray = static_cast<DbusTray*>(self);
    g_dbus_connection_call(bus, watcher_name, watcher_path, watcher_name,
                           "RegisterStatusNotifierItem", g_variant_new("(s)", tray->name_.c_str()),
                           nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
    tray->ask_whether_a_host_is_there();
  }

  // GLib also calls this at the start when no watcher is running; host_changed then drops it, as
  // nothing had been shown.
  static void on_watcher_vanished(GDBusConnection*, const char*, gpointer self) {
    static_cast<DbusTray*>(self)->host_changed(false);
  }

  static void on_call(GDBusConnection* bus, const char* sender, const char*, const char*,
                      const char* method, GVariant*, GDBusMethodInvocation* invocation,
                      gpointer self) {
    // Every method is answered first, with an empty reply, so the host does not wait for the check
    // on the caller below. ContextMenu, SecondaryActivate and Scroll end here with no further
    // effect.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    // A click on the icon shows the window; the menu has the rest.
    if (g_strcmp0(method, "Activate") != 0) return;
    auto* tray = static_cast<DbusTray*>(self);
    linux_backend::check_caller_is_this_user(bus, sender, [tray](bool same_user) {
      if (same_user && tray->handlers_.on_activate) tray->handlers_.on_activate();
    });
  }

  static GVariant* on_property(GDBusConnection*, const char*, const char*, const char*,
                               const char* name, GError**, gpointer self) {
    auto* tray = static_cast<DbusTray*>(self);
    // The view makes the comparisons below go by content; comparing the raw pointers would not.
    const std::string_view property = name;
    if (property == "Category") return g_variant_new_string("ApplicationStatus");
    if (property == "Id") return g_variant_new_string(tray->id_.c_str());
    if (property == "Title") return g_variant_new_string(tray->title_.c_str());
    if (property == "Status") return g_variant_new_string(tray->status());
    if (property == "WindowId") return g_variant_new_int32(0);
    if (property == "IconName" || property == "AttentionIconName") return g_variant_new_string("");
    // Both states send the same pictures; it is the Status property that tells them apart.
    if (property == "IconPixmap" || property == "AttentionIconPixmap")
      return pixmaps(tray->look_.icon);
    if (property == "ToolTip") {
      // An empty image list still yields a value of the right array type, which the tuple needs.
      return g_variant_new("(s@a(iiay)ss)", "", pixmaps({}), tray->title_.c_str(),
                           tray->look_.tooltip.c_str());
    }
    if (property == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    // The menu object is exported at this path on the same connection, so a host finds it beside
    // the icon.
    if (property == "Menu") return g_variant_new_object_path(DbusTrayMenu::path);
    return nullptr;
  }

  // Declared before menu_ so that it is destroyed after it: the menu's destructor still
  // unregisters its object through this connection.
  GObjectRef<GDBusConnection> bus_;
  std::string id_, title_, name_;
  TrayLook look_;
  TrayHandlers handlers_;
  DbusTrayMenu menu_;
  GDBusNodeInfo* node_ = nullptr;
  guint registration_ = 0;
  guint watch_ = 0;
  std::vector<guint> subscriptions_;
  // What the caller was last told, not the watcher's latest word.
  bool host_shown_ = false;
};

}  // namespace

Result<std::unique_ptr<TrayIcon>> create_tray_icon(std::string_view id, std::string_view title,
                                                   TrayLook look, std::vector<TrayMenuItem> menu,
                                                   TrayHandlers handlers) {
  auto bus = linux_backend::session_bus();
  if (!bus) return bus.error();
  // The id and title are copied into strings, so the caller's views need not outlive this call.
  auto tray = std::make_unique<DbusTray>(std::move(*bus), std::string(id), std::string(title),
                                         std::move(look), std::move(handlers));
  // On failure the unique_ptr destroys the tray, which withdraws whatever start() had already
  // exported.
  if (auto started = tray->start(std::move(menu)); !started) return started.error();
  return std::unique_ptr<TrayIcon>(std::move(tray));
}

}  // namespace bv::platform

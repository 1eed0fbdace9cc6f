/*
 * Serves the tray icon's menu as a D-Bus object that a host reads and draws itself. set_items
 * replaces the list and raises the revision, and once export_object has registered the object it
 * also signals hosts to fetch the layout anew. Requests arrive in on_call, which builds its
 * answers from the current items, so nothing built is kept between calls. Clicks take the way
 * back: they are gathered from the events, held until the sender is known to be the same user, and
 * then matched against the items before the callback runs.
 */
#include <string_view>

#include "platform/linux/dbus.tray.hpp"

namespace bv::platform::linux_backend {

namespace {

// The argument types here are a contract with on_call: GLib rejects calls whose arguments do not
// match, so the format strings there can unpack without checks, and each reply must have exactly
// the out types listed.
constexpr const char* menu_xml = R"(<node>
 <interface name='com.canonical.dbusmenu'>
  <property name='Version' type='u' access='read'/>
  <property name='TextDirection' type='s' access='read'/>
  <property name='Status' type='s' access='read'/>
  <property name='IconThemePath' type='as' access='read'/>
  <method name='GetLayout'>
   <arg type='i' name='parentId' direction='in'/><arg type='i' name='recursionDepth' direction='in'/>
   <arg type='as' name='propertyNames' direction='in'/>
   <arg type='u' name='revision' direction='out'/><arg type='(ia{sv}av)' name='layout' direction='out'/>
  </method>
  <method name='GetGroupProperties'>
   <arg type='ai' name='ids' direction='in'/><arg type='as' name='propertyNames' direction='in'/>
   <arg type='a(ia{sv})' name='properties' direction='out'/>
  </method>
  <method name='GetProperty'>
   <arg type='i' name='id' direction='in'/><arg type='s' name='name' direction='in'/>
   <arg type='v' name='value' direction='out'/>
  </method>
  <method name='Event'>
   <arg type='i' name='id' direction='in'/><arg type='s' name='eventId' direction='in'/>
   <arg type='v' name='data' direction='in'/><arg type='u' name='timestamp' direction='in'/>
  </method>
  <method name='EventGroup'>
   <arg type='a(isvu)' name='events' direction='in'/><arg type='ai' name='idErrors' direction='out'/>
  </method>
  <method name='AboutToShow'>
   <arg type='i' name='id' direction='in'/><arg type='b' name='needUpdate' direction='out'/>
  </method>
  <method name='AboutToShowGroup'>
   <arg type='ai' name='ids' direction='in'/>
   <arg type='ai' name='updatesNeeded' direction='out'/><arg type='ai' name='idErrors' direction='out'/>
  </method>
  <signal name='ItemsPropertiesUpdated'>
   <arg type='a(ia{sv})' name='updatedProps'/><arg type='a(ias)' name='removedProps'/>
  </signal>
  <signal name='LayoutUpdated'><arg type='u' name='revision'/><arg type='i' name='parent'/></signal>
  <signal name='ItemActivationRequested'><arg type='i' name='id'/><arg type='u' name='timestamp'/></signal>
 </interface>
</node>)";

constexpr guint32 menu_protocol_version = 3;

}  // namespace

// The bus pointer is borrowed, so the connection must outlive this object. The callback is called
// without a test for emptiness, so it must hold a function.
DbusTrayMenu::DbusTrayMenu(GDBusConnection* bus, std::function<void(int)> on_click)
    : bus_(bus), on_click_(std::move(on_click)) {}

// Unregistering comes first, so that no new request is handed to an object that is going away.
// Both fields are still zero if export_object was never called or failed early.
DbusTrayMenu::~DbusTrayMenu() {
  if (registration_) g_dbus_connection_unregister_object(bus_, registration_);
  if (node_) g_dbus_node_info_unref(node_);
}

// Call it once, after the first set_items, so that a host never finds an empty menu. When
// registration fails, node_ stays set and the destructor releases it.
Status DbusTrayMenu::export_object() {
  GErrorBox err;
  node_ = g_dbus_node_info_new_for_xml(menu_xml, err.out());
  if (!node_) return error("the tray menu's interface: " + err.message());
  static const GDBusInterfaceVTable vtable = {
      &DbusTrayMenu::on_call, &DbusTrayMenu::on_property, nullptr, {}};
  registration_ = g_dbus_connection_register_object(bus_, path, node_->interfaces[0], &vtable, this,
                                                    nullptr, err.out());
  if (!registration_) return error("the tray menu: " + err.message());
  return {};
}

// The revision lets a host tell an old layout from a new one. It starts at 1, so the first list is
// revision 2 and the next 3. The signal names parent 0, the root, which means the whole menu has
// changed.
void DbusTrayMenu::set_items(std::vector<TrayMenuItem> items) {
  items_ = std::move(items);
  ++revision_;
  // Before export there is no object for a signal to come from, and the first GetLayout will
  // deliver the items anyway.
  if (registration_) {
    g_dbus_connection_emit_signal(bus_, nullptr, path, "com.canonical.dbusmenu", "LayoutUpdated",
                                  g_variant_new("(ui)", revision_, 0), nullptr);
  }
}

GVariant* DbusTrayMenu::item_properties(const TrayMenuItem& item) const {
  GVariantBuilder props;
  g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
  // A separator has only its type: label, enabled state and toggle are left out, and the early
  // return ends the builder on this path.
  if (item.kind == TrayItemKind::separator) {
    g_variant_builder_add(&props, "{sv}", "type", g_variant_new_string("separator"));
    return g_variant_builder_end(&props);
  }
  g_variant_builder_add(&props, "{sv}", "label", g_variant_new_string(item.label.c_str()));
  g_variant_builder_add(&props, "{sv}", "enabled", g_variant_new_boolean(TRUE));
  g_variant_builder_add(&props, "{sv}", "visible", g_variant_new_boolean(TRUE));
  if (item.kind == TrayItemKind::radio) {
    g_variant_builder_add(&props, "{sv}", "toggle-type", g_variant_new_string("radio"));
    // The state is sent for unchecked items too, as 0, so the host gets an explicit value for
    // every radio item.
    g_variant_builder_add(&props, "{sv}", "toggle-state",
                          g_variant_new_int32(item.checked ? 1 : 0));
  }
  return g_variant_builder_end(&props);
}

// The whole menu, whatever part was asked for: it is one level of seven
// items, and hosts ask for the root.
GVariant* DbusTrayMenu::layout() const {
  GVariantBuilder children;
  g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
  // The "av" in the format below takes a builder and ends it, so this one has to be initialised
  // again for each item, even though it stays empty.
  GVariantBuilder no_children;
  for (const auto& item : items_) {
    g_variant_builder_init(&no_children, G_VARIANT_TYPE("av"));
    // The "@" takes the finished dictionary as it is, while a plain "a{sv}" would expect a
    // builder. The resulting child is floating and is taken over by the "v" added to the list.
    GVariant* child = g_variant_new("(i@a{sv}av)", item.id, item_properties(item), &no_children);
    g_variant_builder_add(&children, "v", child);
  }
  GVariantBuilder root;
  g_variant_builder_init(&root, G_VARIANT_TYPE("a{sv}"));
  // Tells the host that the root has children to show.
  g_variant_builder_add(&root, "{sv}", "children-display", g_variant_new_string("submenu"));
  // The root has id 0, so no item should use that id. Both builders are ended by this call, and
  // the revision sent is the one last announced by set_items.
  return g_variant_new("(u(ia{sv}av))", revision_, 0, &root, &children);
}

GVariant* DbusTrayMenu::group_properties(GVariant* ids) const {
  GVariantBuilder out;
  g_variant_builder_init(&out, G_VARIANT_TYPE("a(ia{sv})"));
  GVariantIter iter;
  g_variant_iter_init(&iter, ids);
  gint32 id = 0;
  while (g_variant_iter_next(&iter, "i", &id)) {
    for (const auto& item : items_) {
      // Ids without an item are left out of the answer: with items 1 and 2, asking for 2 and 99
      // returns one entry, for 2.
      if (item.id == id) g_variant_builder_add(&out, "(i@a{sv})", id, item_properties(item));
    }
  }
  return g_variant_new("(a(ia{sv}))", &out);
}

// The id comes from the host and may belong to a list that set_items has since replaced, so it is
// looked up again here. An unknown id or a separator does nothing.
void DbusTrayMenu::clicked(int id) {
  for (const auto& item : items_) {
    if (item.id == id && item.kind != TrayItemKind::separator) on_click_(id);
  }
}

void DbusTrayMenu::on_call(GDBusConnection* bus, const char* sender, const char*, const char*,
                           const char* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self) {
  auto* menu = static_cast<DbusTrayMenu*>(self);
  const std::string_view name = method;
  if (name == "GetLayout") {
    g_dbus_method_invocation_return_value(invocation, menu->layout());
  } else if (name == "GetGroupProperties") {
    // This returns a reference of its own, which is released after the reply is built. The replies
    // are floating, and the invocation takes them over.
    GVariant* ids = g_variant_get_child_value(parameters, 0);
    g_dbus_method_invocation_return_value(invocation, menu->group_properties(ids));
    g_variant_unref(ids);
  } else if (name == "GetProperty") {
    // Answered with an error that points to the group call, which gives the same values for one id
    // or many.
    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.InvalidArgs",
                                               "ask with GetGroupProperties");
  } else if (name == "AboutToShow") {
    // False says that the host need not fetch the layout again before opening the menu; set_items
    // has already signalled any change.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", FALSE));
  } else if (name == "AboutToShowGroup") {
    // Two empty lists: no menu needs an update, and no id is reported as wrong. The element type
    // is given because an empty array has no element to take it from.
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(@ai@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0),
                                  g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
  } else if (name == "Event" || name == "EventGroup") {
    // Both forms of event fill this list, so the check on the sender is written once and made once
    // per message.
    std::vector<int> clicks;
    if (name == "Event") {
      gint32 id = 0;
      const char* event = nullptr;
      // The "&s" lends a string owned by the parameters, so it is used at once and not freed. The
      // null pointers skip the data and the timestamp.
      g_variant_get(parameters, "(i&svu)", &id, &event, nullptr, nullptr);
      if (g_strcmp0(event, "clicked") == 0) clicks.push_back(id);
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
      GVariantIter* events = nullptr;
      g_variant_get(parameters, "(a(isvu))", &events);
      gint32 id = 0;
      const char* event = nullptr;
      while (g_variant_iter_next(events, "(i&svu)", &id, &event, nullptr, nullptr)) {
        // Other kinds of event are dropped: a group with "hovered" for 3 and "clicked" for 4
        // leaves only 4 in the list.
        if (g_strcmp0(event, "clicked") == 0) clicks.push_back(id);
      }
      g_variant_iter_free(events);
      // The reply goes out before the sender is checked, so it says that the events were received,
      // not that a click was acted on.
      g_dbus_method_invocation_return_value(
          invocation,
          g_variant_new("(@ai)", g_variant_new_array(G_VARIANT_TYPE_INT32, nullptr, 0)));
    }
    // A click acts for the user only when the user's own session sent it.
    check_caller_is_this_user(bus, sender, [menu, clicks](bool same_user) {
      // The lambda holds its own copy of the clicks, as the local list is gone if the answer comes
      // after on_call has returned.
      if (!same_user) return;
      for (int id : clicks) menu->clicked(id);
    });
  } else {
    // Every branch must answer the invocation exactly once, or the caller would wait until its
    // call times out.
    g_dbus_method_invocation_return_dbus_error(
        invocation, "org.freedesktop.DBus.Error.UnknownMethod", "no such method");
  }
}

GVariant* DbusTrayMenu::on_property(GDBusConnection*, const char*, const char*, const char*,
                                    const char* name, GError**, gpointer self) {
  auto* menu = static_cast<DbusTrayMenu*>(self);
  const std::string_view property = name;
  if (property == "Version") return g_variant_new_uint32(menu_protocol_version);
  // Worked out at each read, so it reflects the latest set_right_to_left.
  if (property == "TextDirection") return g_variant_new_string(menu->rtl_ ? "rtl" : "ltr");
  if (property == "Status") return g_variant_new_string("normal");
  // A string array with no entries; the length 0 is passed because the pointer is null.
  if (property == "IconThemePath") return g_variant_new_strv(nullptr, 0);
  return nullptr;
}

}  // namespace bv::platform::linux_backend

// The one instance on Linux: a well-known name on the session bus and an
// object under it with one method per request. Whoever gets the name first
// is the instance; the bus hands the name out to one caller only, so two
// launches at the same moment cannot both win.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/instance.hpp"
#include "platform/linux/dbus.bus.hpp"

namespace bv::platform {

namespace {

using linux_backend::GErrorBox;
using linux_backend::GObjectRef;

constexpr const char* control_interface_suffix = ".Control";
// A running instance answers at once; one that hangs must not keep a
// desktop shortcut's launch waiting for ever.
constexpr int send_timeout_ms = 5000;

struct MethodName {
  InstanceRequest request;
  const char* method;
};

constexpr std::array<MethodName, 7> methods = {{
    {InstanceRequest::show, "Show"},
    {InstanceRequest::toggle_dictation, "ToggleDictation"},
    {InstanceRequest::start_dictation, "StartDictation"},
    {InstanceRequest::stop_dictation, "StopDictation"},
    {InstanceRequest::hotkey_press, "HotkeyPress"},
    {InstanceRequest::hotkey_release, "HotkeyRelease"},
    {InstanceRequest::quit, "Quit"},
}};

std::string interface_name(std::string_view name) {
  return std::string(name) + control_interface_suffix;
}

std::string introspection(std::string_view name) {
  std::string xml = "<node><interface name='" + interface_name(name) + "'>";
  for (const auto& m : methods) xml += std::string("<method name='") + m.method + "'/>";
  return xml + "</interface></node>";
}

std::optional<InstanceRequest> request_named(const char* method) {
  for (const auto& m : methods) {
    if (g_strcmp0(m.method, method) == 0) return m.request;
  }
  return std::nullopt;
}

class DbusInstance final : public InstanceService {
 public:
  explicit DbusInstance(GObjectRef<GDBusConnection> bus) : bus_(std::move(bus)) {}
  ~DbusInstance() override {
    if (registration_) g_dbus_connection_unregister_object(bus_.get(), registration_);
    if (node_) g_dbus_node_info_unref(node_);
  }

  Status export_object(std::string_view name) {
    GErrorBox err;
    node_ = g_dbus_node_info_new_for_xml(introspection(name).c_str(), err.out());
    if (!node_) return error("the instance interface: " + err.message());
    static const GDBusInterfaceVTable vtable = {&DbusInstance::on_call, nullptr, nullptr, {}};
    registration_ =
        g_dbus_connection_register_object(bus_.get(), linux_backend::object_path_for(name).c_str(),
                                          node_->interfaces[0], &vtable, this, nullptr, err.out());
    if (!registration_) return error("the instance object: " + err.message());
    return {};
  }

  // true: this process has the name now.
  Result<bool> take_name(std::string_view name) {
    return linux_backend::request_name_now(bus_.get(), name);
  }

  void serve(std::function<void(InstanceRequest)> handler) override {
    handler_ = std::move(handler);
    for (auto request : std::exchange(early_, {})) handler_(request);
  }

 private:
  static void on_call(GDBusConnection* bus, const char* sender, const char*, const char*,
                      const char* method, GVariant*, GDBusMethodInvocation* invocation,
                      gpointer self) {
    auto request = request_named(method);
    if (!request) {
      g_dbus_method_invocation_return_dbus_error(
          invocation, "org.freedesktop.DBus.Error.UnknownMethod", "no such request");
      return;
    }
    auto* instance = static_cast<DbusInstance*>(self);
    linux_backend::check_caller_is_this_user(
        bus, sender, [instance, invocation, request = *request](bool same_user) {
          if (!same_user) {
            g_dbus_method_invocation_return_dbus_error(
                invocation, "org.freedesktop.DBus.Error.AccessDenied", "another user's request");
            return;
          }
          // Answered before it is carried out: a "quit" must reach its
          // sender before this process ends.
          g_dbus_method_invocation_return_value(invocation, nullptr);
          instance->deliver(request);
        });
  }

  void deliver(InstanceRequest request) {
    if (handler_) {
      handler_(request);
    } else {
      early_.push_back(request);
    }
  }

  GObjectRef<GDBusConnection> bus_;
  GDBusNodeInfo* node_ = nullptr;
  guint registration_ = 0;
  std::function<void(InstanceRequest)> handler_;
  std::vector<InstanceRequest> early_;
};

const char* method_of(InstanceRequest request) {
  for (const auto& m : methods) {
    if (m.request == request) return m.method;
  }
  return "Show";
}

bool means_nobody_there(const GError* e) {
  return g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER) ||
         g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_OBJECT) ||
         g_error_matches(e, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY);
}

}  // namespace

Result<std::unique_ptr<InstanceService>> claim_instance(std::string_view name) {
  auto bus = linux_backend::session_bus();
  if (!bus) return bus.error();
  auto instance = std::make_unique<DbusInstance>(std::move(*bus));
  // The object is there before the name, so a launch that finds the name
  // always finds someone to answer it.
  if (auto exported = instance->export_object(name); !exported) return exported.error();
  auto took = instance->take_name(name);
  if (!took) return took.error();
  if (!*took) return std::unique_ptr<InstanceService>();
  return std::unique_ptr<InstanceService>(std::move(instance));
}

Result<bool> send_to_instance(std::string_view name, InstanceRequest request) {
  auto bus = linux_backend::session_bus();
  if (!bus) return bus.error();
  GErrorBox err;
  GVariant* reply = g_dbus_connection_call_sync(
      bus->get(), std::string(name).c_str(), linux_backend::object_path_for(name).c_str(),
      interface_name(name).c_str(), method_of(request), nullptr, nullptr,
      G_DBUS_CALL_FLAGS_NO_AUTO_START, send_timeout_ms, nullptr, err.out());
  if (reply) {
    g_variant_unref(reply);
    return true;
  }
  if (means_nobody_there(err.get())) return false;
  return error("the running instance did not take the request: " + err.message());
}

}  // namespace bv::platform

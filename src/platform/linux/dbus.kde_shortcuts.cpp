// System-wide hotkeys in a KDE Plasma Wayland session, where no X11 grab
// sees keys typed into Wayland programs: the combination is registered with
// kglobalaccel (which kwin runs) as one action of our own component, and
// its presses and releases come back as signals of that component, on the
// UI thread's main context.
#include <algorithm>
#include <optional>
#include <string>

#include "platform/global_shortcut.hpp"
#include "platform/linux/dbus.bus.hpp"
#include "platform/linux/dbus.desktop_paths.hpp"
#include "platform/linux/kde.key_codes.hpp"

namespace bv::platform::linux_backend {

namespace {

constexpr const char* service = "org.kde.kglobalaccel";
constexpr const char* service_path = "/kglobalaccel";
constexpr const char* service_interface = "org.kde.KGlobalAccel";
constexpr const char* component_interface = "org.kde.kglobalaccel.Component";
// The names the desktop files the user's own choice of keys under, in
// System Settings, so they stay the same from one version to the next.
constexpr const char* component_name = "dev.quorbentide.voice";
constexpr const char* component_label = "Borvanta Voice";
constexpr const char* action_name = "dictate";
constexpr const char* action_label = "Start or stop a dictation";
// kglobalaccel's flags: make the action active now, and take the keys
// given rather than any it kept from an earlier run.
constexpr guint32 set_present = 2, no_autoloading = 4;
constexpr int call_timeout_ms = 3000;

GVariant* action_id() {
  const char* parts[] = {component_name, action_name, component_label, action_label};
  return g_variant_new_strv(parts, 4);
}

class KdeGlobalShortcuts final : public GlobalShortcuts {
 public:
  explicit KdeGlobalShortcuts(GObjectRef<GDBusConnection> bus) : bus_(std::move(bus)) {
    subscription_ = g_dbus_connection_signal_subscribe(
        bus_.get(), service, component_interface, nullptr, nullptr, component_name,
        G_DBUS_SIGNAL_FLAGS_NONE, &KdeGlobalShortcuts::on_signal, this, nullptr);
  }
  ~KdeGlobalShortcuts() override {
    unregister_all();
    g_dbus_connection_signal_unsubscribe(bus_.get(), subscription_);
  }

  Status register_shortcut(const Shortcut& shortcut) override {
    if (registered_) {
      if (registered_->shortcut == shortcut) {
        return error("the key combination is already registered");
      }
      // One combination at a time: the newest replaces the one before.
      unregister_all();
    }
    const auto code = kde_key_code(shortcut);
    if (!code) return error("KDE global shortcuts cannot use the key of this combination");
    if (auto done = call("doRegister", g_variant_new("(@as)", action_id()), nullptr); !done) {
      return done.error();
    }
    auto taken = set_keys(*code);
    if (!taken) return taken.error();
    if (!*taken) {
      // kglobalaccel leaves out a combination another program holds.
      (void)set_keys(std::nullopt);
      (void)forget_action();
      return error("the key combination is already in use by another program");
    }
    registered_ = Registration{shortcut};
    return {};
  }

  Status unregister_shortcut(const Shortcut& shortcut) override {
    if (!registered_ || !(registered_->shortcut == shortcut)) {
      return error("the key combination is not registered");
    }
    unregister_all();
    return {};
  }

  void unregister_all() override {
    if (!registered_) return;
    // The keys are given back, so another program may take them, and the
    // action forgotten, so the desktop's settings list no shortcut that
    // nothing answers.
    (void)set_keys(std::nullopt);
    (void)forget_action();
    registered_.reset();
    held_ = false;
  }

  void set_handler(std::function<void(ShortcutState)> handler) override {
    handler_ = std::move(handler);
  }

 private:
  struct Registration {
    Shortcut shortcut;
  };

  Result<GVariant*> call(const char* method, GVariant* args, const GVariantType* reply) {
    GErrorBox err;
    GVariant* answer = g_dbus_connection_call_sync(
        bus_.get(), service, service_path, service_interface, method, args, reply,
        G_DBUS_CALL_FLAGS_NONE, call_timeout_ms, nullptr, err.out());
    if (!answer) return error("KDE global shortcuts did not answer: " + err.message());
    return answer;
  }

  // true when kglobalaccel gave the action the combination; nullopt gives
  // the action no keys.
  Result<bool> set_keys(std::optional<int> code) {
    GVariantBuilder keys;
    g_variant_builder_init(&keys, G_VARIANT_TYPE("ai"));
    if (code) g_variant_builder_add(&keys, "i", *code);
    auto answer = call("setShortcut",
                       g_variant_new("(@asaiu)", action_id(), &keys, set_present | no_autoloading),
                       G_VARIANT_TYPE("(ai)"));
    if (!answer) return answer.error();
    GVariantIter* iter = nullptr;
    g_variant_get(*answer, "(ai)", &iter);
    bool taken = false;
    gint32 given = 0;
    while (g_variant_iter_next(iter, "i", &given)) taken = taken || (code && given == *code);
    g_variant_iter_free(iter);
    g_variant_unref(*answer);
    return taken;
  }

  Status forget_action() {
    auto answer = call("unregister", g_variant_new("(ss)", component_name, action_name),
                       G_VARIANT_TYPE("(b)"));
    if (!answer) return answer.error();
    g_variant_unref(*answer);
    return {};
  }

  static void on_signal(GDBusConnection*, const char*, const char*, const char*, const char* signal,
                        GVariant* args, gpointer data) {
    auto* self = static_cast<KdeGlobalShortcuts*>(data);
    if (!g_variant_is_of_type(args, G_VARIANT_TYPE("(ssx)"))) return;
    const char* action = nullptr;
    g_variant_get(args, "(&s&sx)", nullptr, &action, nullptr);
    if (!self->registered_ || g_strcmp0(action, action_name) != 0) return;
    if (g_strcmp0(signal, "globalShortcutPressed") == 0) self->on_key(true);
    if (g_strcmp0(signal, "globalShortcutReleased") == 0) self->on_key(false);
  }

  // A held key repeats as presses alone: only the first one counts.
  void on_key(bool press) {
    if (press == held_) return;
    held_ = press;
    if (handler_) handler_(press ? ShortcutState::pressed : ShortcutState::released);
  }

  GObjectRef<GDBusConnection> bus_;
  guint subscription_ = 0;
  std::optional<Registration> registered_;
  bool held_ = false;
  std::function<void(ShortcutState)> handler_;
};

}  // namespace

Result<std::unique_ptr<GlobalShortcuts>> create_kde_global_shortcuts() {
  auto bus = session_bus();
  if (!bus) return bus.error();
  return std::unique_ptr<GlobalShortcuts>(std::make_unique<KdeGlobalShortcuts>(std::move(*bus)));
}

}  // namespace bv::platform::linux_backend

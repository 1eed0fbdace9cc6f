// The paste keys in a KDE or GNOME Wayland session, where XTest keys reach
// no Wayland program: the RemoteDesktop portal presses them on a keyboard
// of the compositor's own. One portal session serves the whole run. It is
// opened in the background at once, since GNOME asks the user to allow it
// (once per session), and a question in the middle of a paste would take
// the focus from the program the text is for. A session that ends (the
// user stopped it, the portal restarted) is opened again for the next paste;
// one the user refused is not asked for again until the next start.
#include <gtk/gtk.h>

#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/key_injector.hpp"
#include "platform/linux/dbus.bus.hpp"
#include "platform/linux/dbus.desktop_paths.hpp"
#include "platform/linux/dbus.portal_request.hpp"

namespace bv::platform::linux_backend {

namespace {

constexpr const char* remote_desktop = "org.freedesktop.portal.RemoteDesktop";
constexpr const char* session_interface = "org.freedesktop.portal.Session";
constexpr guint32 keyboard_device = 1;
constexpr guint32 key_released = 0, key_pressed = 1;
// The portal answers the first two steps by itself; the start may wait for
// the user.
constexpr std::chrono::seconds quick_answer{10};
constexpr std::chrono::minutes user_answer{10};
constexpr int call_timeout_ms = 3000;

// Linux input key codes, which the portal takes whatever the layout.
constexpr gint32 key_left_ctrl = 29, key_left_shift = 42, key_v = 47, key_insert = 110;

struct KeyStep {
  gint32 key;
  guint32 state;
};

std::vector<KeyStep> steps_of(PasteKeys keys) {
  switch (keys) {
    case PasteKeys::ctrl_shift_v:
      return {{key_left_ctrl, key_pressed},   {key_left_shift, key_pressed},
              {key_v, key_pressed},           {key_v, key_released},
              {key_left_shift, key_released}, {key_left_ctrl, key_released}};
    case PasteKeys::shift_insert:
      return {{key_left_shift, key_pressed},
              {key_insert, key_pressed},
              {key_insert, key_released},
              {key_left_shift, key_released}};
    case PasteKeys::ctrl_v:
      break;
  }
  return {{key_left_ctrl, key_pressed},
          {key_v, key_pressed},
          {key_v, key_released},
          {key_left_ctrl, key_released}};
}

// The portal session as the opening thread and the pastes share it.
struct SessionState {
  enum class Stage { opening, open, failed, refused };
  std::mutex mutex;
  Stage stage = Stage::opening;
  std::string handle;   // the session's object path, once open
  std::string failure;  // why it could not be opened
};

// GNOME's portal asks the user whether we may press keys, with a dialog
// that names no reason; KDE's does not ask.
bool portal_asks_the_user() {
  const char* desktops = std::getenv("XDG_CURRENT_DESKTOP");
  return desktops && std::string(desktops).find("GNOME") != std::string::npos;
}

constexpr const char* explanation_title = "Borvanta Voice";
constexpr const char* explanation =
    "Borvanta Voice pastes what you dictate by pressing Ctrl+V in the program you are typing in.";
constexpr const char* explanation_detail =
    "GNOME will now ask whether Borvanta Voice may use the keyboard: turn on \u201cAllow remote "
    "interaction\u201d and choose Share. GNOME asks once each time Borvanta Voice starts; without "
    "it, dictated text is left on the clipboard for you to paste.";

void on_explained(GtkDialog* dialog, gint, gpointer data) {
  static_cast<std::promise<void>*>(data)->set_value();
  gtk_widget_destroy(GTK_WIDGET(dialog));
}

// Shows why the desktop is about to ask, on the UI thread, and waits until
// the user has read it: the portal's own question comes after.
void explain_before_asking() {
  std::promise<void> read;
  std::future<void> done = read.get_future();
  g_main_context_invoke(
      nullptr,
      [](gpointer data) -> gboolean {
        GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_INFO,
                                                   GTK_BUTTONS_NONE, "%s", explanation);
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s",
                                                 explanation_detail);
        gtk_dialog_add_button(GTK_DIALOG(dialog), "Continue", GTK_RESPONSE_OK);
        gtk_window_set_title(GTK_WINDOW(dialog), explanation_title);
        g_signal_connect(dialog, "response", G_CALLBACK(on_explained), data);
        gtk_widget_show(dialog);
        return G_SOURCE_REMOVE;
      },
      &read);
  done.wait();
}

// CreateSession, SelectDevices (a keyboard), Start: the session's handle.
Result<std::string> open_session(GDBusConnection* bus) {
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  const std::string token = portal_token("session");
  g_variant_builder_add(&options, "{sv}", "session_handle_token",
                        g_variant_new_string(token.c_str()));
  auto created =
      portal_request(bus, remote_desktop, "CreateSession", nullptr, &options, quick_answer);
  if (!created) return created.error();
  const char* handle_text = nullptr;
  std::string handle;
  if (g_variant_lookup(*created, "session_handle", "&s", &handle_text)) handle = handle_text;
  g_variant_unref(*created);
  if (handle.empty()) return error("the desktop portal made no remote desktop session");

  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "types", g_variant_new_uint32(keyboard_device));
  auto selected = portal_request(bus, remote_desktop, "SelectDevices",
                                 g_variant_new("(o)", handle.c_str()), &options, quick_answer);
  if (!selected) return selected.error();
  g_variant_unref(*selected);

  if (portal_asks_the_user()) explain_before_asking();
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  auto started = portal_request(bus, remote_desktop, "Start",
                                g_variant_new("(os)", handle.c_str(), ""), &options, user_answer);
  if (!started) return started.error();
  guint32 devices = 0;
  g_variant_lookup(*started, "devices", "u", &devices);
  g_variant_unref(*started);
  if (!(devices & keyboard_device))
    return error("the desktop did not give a keyboard to press keys on");
  return handle;
}

class RemoteDesktopKeys final : public KeyInjector {
 public:
  explicit RemoteDesktopKeys(GObjectRef<GDBusConnection> bus) : bus_(std::move(bus)) {
    start_opening();
  }
  ~RemoteDesktopKeys() override {
    std::lock_guard lock(state_->mutex);
    if (state_->stage != SessionState::Stage::open) return;
    g_dbus_connection_call(bus_.get(), portal_service, state_->handle.c_str(), session_interface,
                           "Close", nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, call_timeout_ms,
                           nullptr, nullptr, nullptr);
    g_dbus_connection_flush_sync(bus_.get(), nullptr, nullptr);
  }

  Status send_paste_keys(PasteKeys keys) override {
    std::lock_guard paste_lock(paste_mutex_);
    auto handle = open_handle();
    if (!handle) return handle.error();
    std::vector<KeyStep> pressed;
    for (const KeyStep& step : steps_of(keys)) {
      if (auto sent = notify_key(*handle, step); !sent) {
        // The session is gone: whatever went down goes up again, and the
        // next paste opens another one.
        for (auto it = pressed.rbegin(); it != pressed.rend(); ++it) {
          (void)notify_key(*handle, {it->key, key_released});
        }
        lose_session();
        return sent;
      }
      if (step.state == key_pressed) pressed.push_back(step);
    }
    return {};
  }

  // The portal does not say which program has the focus.
  std::vector<std::string> focused_window_classes() override { return {}; }

 private:
  void start_opening() {
    // The thread may outlive this object while the user is being asked:
    // it holds what it uses.
    std::thread([bus = g_object_ref(bus_.get()), state = state_] {
      auto opened = open_session(G_DBUS_CONNECTION(bus));
      {
        std::lock_guard lock(state->mutex);
        if (opened) {
          state->stage = SessionState::Stage::open;
          state->handle = std::move(*opened);
        } else {
          state->stage = opened.message() == portal_refused_message ? SessionState::Stage::refused
                                                                    : SessionState::Stage::failed;
          state->failure = opened.message();
        }
      }
      g_object_unref(bus);
    }).detach();
  }

  Result<std::string> open_handle() {
    std::unique_lock lock(state_->mutex);
    switch (state_->stage) {
      case SessionState::Stage::open:
        return state_->handle;
      case SessionState::Stage::opening:
        return error(
            "the desktop has not yet allowed this program to press keys: its remote desktop "
            "request is waiting for an answer");
      case SessionState::Stage::refused:
        return error(
            "the desktop was not allowed to let this program press keys; it asks again when the "
            "program starts next");
      case SessionState::Stage::failed:
        break;
    }
    std::string failure =
        "the desktop did not allow this program to press keys: " + state_->failure;
    state_->stage = SessionState::Stage::opening;
    lock.unlock();
    start_opening();
    return error(std::move(failure));
  }

  void lose_session() {
    std::lock_guard lock(state_->mutex);
    state_->stage = SessionState::Stage::failed;
    state_->failure = "the remote desktop session ended";
  }

  Status notify_key(const std::string& handle, KeyStep step) {
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    GErrorBox err;
    GVariant* reply = g_dbus_connection_call_sync(
        bus_.get(), portal_service, portal_path, remote_desktop, "NotifyKeyboardKeycode",
        g_variant_new("(oa{sv}iu)", handle.c_str(), &options, step.key, step.state), nullptr,
        G_DBUS_CALL_FLAGS_NONE, call_timeout_ms, nullptr, err.out());
    if (!reply) return error("the desktop portal did not press the keys: " + err.message());
    g_variant_unref(reply);
    return {};
  }

  GObjectRef<GDBusConnection> bus_;
  std::shared_ptr<SessionState> state_ = std::make_shared<SessionState>();
  std::mutex paste_mutex_;
};

}  // namespace

Result<std::unique_ptr<KeyInjector>> create_remote_desktop_keys() {
  auto bus = session_bus();
  if (!bus) return bus.error();
  return std::unique_ptr<KeyInjector>(std::make_unique<RemoteDesktopKeys>(std::move(*bus)));
}

}  // namespace bv::platform::linux_backend

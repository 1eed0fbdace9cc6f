// Messages from the pages, as sent by the injected script: commands for the
// core, page events, operations on the page's own window, the clipboard
// and the link opener. Every message is answered exactly once.
#include <memory>
#include <string>

#include "platform/linux/gtk.shell.hpp"

namespace bv::platform::linux_backend {

namespace {

// Answers one message; callable from any thread, the answer itself is
// always given on the UI thread.
class WebKitReplySink final : public ReplySink,
                              public std::enable_shared_from_this<WebKitReplySink> {
 public:
  WebKitReplySink(GtkShell& shell, WebKitScriptMessageReply* reply, JSCContext* context)
      : shell_(shell),
        reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~WebKitReplySink() override {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }

  void deliver(Result<Json> answer) override {
    if (g_main_context_is_owner(g_main_context_default())) {
      give(answer);
      return;
    }
    auto self = shared_from_this();
    shell_.post_to_ui([self, answer = std::move(answer)] { self->give(answer); });
  }

 private:
  void give(const Result<Json>& answer) {
    if (!answer) {
      webkit_script_message_reply_return_error_message(reply_, answer.message().c_str());
      return;
    }
    const std::string json = answer->dump();
    JSCValue* value = jsc_value_new_from_json(context_, json.c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
  }

  GtkShell& shell_;
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

Result<Json> to_null(const Status& s) {
  if (!s) return s.error();
  return Json(nullptr);
}

std::optional<ShapeRect> read_shape(const Json& rect) {
  if (!rect.is_object()) return std::nullopt;
  auto num = [&](const char* key) { return rect.value(key, 0.0); };
  return ShapeRect{num("x"), num("y"), num("width"), num("height"), num("radius")};
}

void window_operation(GtkAppWindow& window, const Json& message, Reply reply) {
  const std::string op = message.value("op", "");
  if (op == "minimize") return reply.send(to_null(window.minimize()));
  if (op == "toggleMaximize") return reply.send(to_null(window.toggle_maximize()));
  if (op == "close") return reply.send(to_null(window.close()));
  if (op == "startDragging") return reply.send(to_null(window.start_dragging()));
  if (op == "scaleFactor") {
    auto scale = window.scale_factor();
    if (!scale) return reply.reject(scale.message());
    return reply.resolve(*scale);
  }
  if (op == "setShape") {
    window.set_shape(read_shape(message.value("rect", Json())));
    return reply.resolve(nullptr);
  }
  reply.reject("unknown window operation: " + op);
}

void clipboard_operation(GtkTextClipboard& clipboard, const Json& message, Reply reply) {
  if (message.value("op", "") == "write") {
    return reply.send(to_null(clipboard.write_text(message.value("text", ""))));
  }
  auto pending = std::make_shared<Reply>(std::move(reply));
  clipboard.request_text([pending](std::optional<std::string> text) {
    pending->resolve(text.value_or(std::string()));
  });
}

bool may_open_externally(const std::string& url) {
  for (const char* prefix : {"http://", "https://", "mailto:", "tel:"}) {
    if (url.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

void open_link(const std::string& url, Reply reply) {
  if (!may_open_externally(url)) return reply.reject("only web, mail and phone links open");
  GError* err = nullptr;
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &err)) {
    std::string message = err ? err->message : "could not open the link";
    g_clear_error(&err);
    return reply.reject(message);
  }
  reply.resolve(nullptr);
}

void route(GtkShell& shell, const Json& message, Reply reply) {
  const std::string type = message.value("type", "");
  GtkAppWindow* window = shell.window_for_page(message.value("page", ""));
  if (!window) return reply.reject("message from an unknown page");
  const auto& handlers = shell.handlers();

  if (type == "invoke") {
    if (!handlers.on_command) return reply.reject("commands are not available");
    const Json* command = message.contains("command") ? &message["command"] : nullptr;
    if (!command || !command->is_string()) return reply.reject("a command needs a name");
    return handlers.on_command(window->label(), command->get<std::string>(),
                               message.value("args", Json::object()), std::move(reply));
  }
  if (type == "emit") {
    if (!handlers.on_page_event) return reply.reject("events are not available");
    return handlers.on_page_event(window->label(), message.value("event", ""),
                                  message.value("payload", Json()), std::move(reply));
  }
  if (type == "window") return window_operation(*window, message, std::move(reply));
  if (type == "clipboard" && shell.clipboard_enabled()) {
    return clipboard_operation(shell.text_clipboard(), message, std::move(reply));
  }
  if (type == "open" && shell.link_opener_enabled()) {
    return open_link(message.value("url", ""), std::move(reply));
  }
  reply.reject("unknown message: " + type);
}

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* raw,
                    gpointer data) {
  auto& shell = *static_cast<GtkShell*>(data);
  Reply reply(std::make_shared<WebKitReplySink>(shell, raw, jsc_value_get_context(value)));
  char* text = jsc_value_to_json(value, 0);
  Json message = Json::parse(text ? text : "null", nullptr, false);
  g_free(text);
  if (!message.is_object()) {
    reply.reject("malformed message");
    return TRUE;
  }
  route(shell, message, std::move(reply));
  return TRUE;
}

}  // namespace

void connect_message_router(WebKitUserContentManager* manager, GtkShell* shell) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "borvantaVoice",
                                                                         nullptr);
  g_signal_connect(manager, "script-message-with-reply-received::borvantaVoice",
                   G_CALLBACK(on_message), shell);
}

}  // namespace bv::platform::linux_backend

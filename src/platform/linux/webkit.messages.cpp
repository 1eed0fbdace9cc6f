// Messages in: what a page posts to the "borvantaVoice" script message
// handler of its window, handed to the core as JSON together with a reply.
// The WebKit objects of the reply are used and released on the UI thread
// only (platform/hand_back_reply.hpp).
#include <memory>
#include <string>

#include "platform/hand_back_reply.hpp"
#include "platform/linux/gtk.shell.hpp"

namespace bv::platform::linux_backend {

namespace {

inline constexpr const char* handler_name = "borvantaVoice";

// A message goes to the page as a C string; a NUL in it (a name the page
// sent) is spelt out so that nothing after it is lost.
std::string c_text(const std::string& message) {
  std::string out;
  for (char c : message) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out;
}

class WebKitNativeReply final : public NativeReply {
 public:
  WebKitNativeReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~WebKitNativeReply() override {
    webkit_script_message_reply_unref(reply_);
    g_object_unref(context_);
  }
  WebKitNativeReply(const WebKitNativeReply&) = delete;
  WebKitNativeReply& operator=(const WebKitNativeReply&) = delete;

  void answer(const Result<Json>& answer) override {
    if (!answer) {
      webkit_script_message_reply_return_error_message(reply_, c_text(answer.message()).c_str());
      return;
    }
    const std::string json = answer->dump(-1, ' ', false, Json::error_handler_t::replace);
    JSCValue* value = jsc_value_new_from_json(context_, json.c_str());
    webkit_script_message_reply_return_value(reply_, value);
    g_object_unref(value);
  }

 private:
  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
};

struct Endpoint {
  UiThread& ui;
  PageMessageHandler deliver;
};

gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* raw,
                    gpointer data) {
  auto& endpoint = *static_cast<Endpoint*>(data);
  Reply reply(std::make_shared<HandBackReplySink>(
      endpoint.ui, std::make_unique<WebKitNativeReply>(raw, jsc_value_get_context(value))));
  char* text = jsc_value_to_json(value, 0);
  Json message = Json::parse(text ? text : "null", nullptr, false);
  g_free(text);
  endpoint.deliver(std::move(message), std::move(reply));
  return TRUE;
}

void free_endpoint(gpointer data, GClosure*) { delete static_cast<Endpoint*>(data); }

}  // namespace

void connect_page_messages(WebKitUserContentManager* manager, UiThread& ui,
                           PageMessageHandler deliver) {
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, handler_name,
                                                                         nullptr);
  const std::string signal = std::string("script-message-with-reply-received::") + handler_name;
  g_signal_connect_data(manager, signal.c_str(), G_CALLBACK(on_message),
                        new Endpoint{ui, std::move(deliver)}, free_endpoint, GConnectFlags{});
}

}  // namespace bv::platform::linux_backend

// The pages' bridge requests on the page origin, carried to the page
// channel and answered with what it gives back. Requests rather than
// script messages keep the script engine out of this process, some three
// MiB for as long as it runs. The channel answers and releases each
// request on the UI thread.
#include <memory>
#include <optional>
#include <string>

#include "platform/linux/gtk.shell.hpp"

namespace bv::platform::linux_backend {

namespace {

// Far more than any message the pages send; a runaway page is refused.
constexpr std::size_t most_message_bytes = std::size_t{64} << 20;

PageResponder responder(WebKitURISchemeRequest* request) {
  auto held = std::make_shared<GObjectRef<WebKitURISchemeRequest>>(
      WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)));
  return [held](int status, std::string json) {
    finish_request(held->get(), status, status == 200 ? "OK" : "Not Found", "application/json",
                   std::move(json));
  };
}

std::optional<std::string> read_body(WebKitURISchemeRequest* request) {
  GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
  if (!stream) return std::string();
  std::string body;
  char chunk[16384];
  gssize got = 0;
  while ((got = g_input_stream_read(stream, chunk, sizeof chunk, nullptr, nullptr)) > 0 &&
         body.size() <= most_message_bytes) {
    body.append(chunk, static_cast<std::size_t>(got));
  }
  g_object_unref(stream);
  if (got < 0 || body.size() > most_message_bytes) return std::nullopt;
  return body;
}

Window* window_of(GtkShell& shell, WebKitURISchemeRequest* request) {
  return shell.window_showing(webkit_uri_scheme_request_get_web_view(request));
}

}  // namespace

void receive_page_message(GtkShell& shell, WebKitURISchemeRequest* request) {
  shell.pages()->receive_message(window_of(shell, request), read_body(request), responder(request));
}

void collect_page_events(GtkShell& shell, WebKitURISchemeRequest* request) {
  shell.pages()->collect_events(window_of(shell, request), responder(request));
}

}  // namespace bv::platform::linux_backend

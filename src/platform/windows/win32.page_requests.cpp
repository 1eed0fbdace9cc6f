// The pages' requests to their origin: the bridge's two POSTs go to the
// page channel, everything else is a file of the bundle. The channel
// answers and releases each request on the UI thread.
#include <string>
#include <string_view>

#include "platform/windows/win32.shell.hpp"

namespace bv::platform::windows_backend {

namespace {

PageResponse not_found() { return {404, "Not Found", "text/plain", "not found", {}}; }

// The path of an address on the page origin, without its query or
// fragment; nullopt for any other address.
std::optional<std::string> path_on_origin(std::string_view url) {
  const std::string origin = std::string(page_origin) + "/";
  if (url.substr(0, origin.size()) != origin) return std::nullopt;
  std::string_view path = url.substr(origin.size() - 1);
  path = path.substr(0, path.find_first_of("?#"));
  return std::string(path);
}

platform::PageResponder channel_responder(PageResponder respond) {
  return [respond = std::move(respond)](int status, std::string json) {
    respond({status, status == 200 ? "OK" : "Not Found", "application/json", std::move(json), {}});
  };
}

}  // namespace

void serve_page_request(Win32Shell& shell, Win32AppWindow& from, PageRequest request,
                        PageResponder respond) {
  const auto path = path_on_origin(request.url);
  if (!path) return respond(not_found());
  if (request.method == "POST" && shell.pages()) {
    if (*path == "/bridge/message") {
      return shell.pages()->receive_message(&from, std::move(request.body),
                                            channel_responder(std::move(respond)));
    }
    if (*path == "/bridge/events") {
      return shell.pages()->collect_events(&from, channel_responder(std::move(respond)));
    }
  }
  if (request.method != "GET") return respond(not_found());
  auto asset = shell.options().assets ? shell.options().assets(*path) : std::nullopt;
  if (!asset) return respond(not_found());
  // The policy belongs to documents; the files they load need none.
  const bool is_page = asset->mime_type.rfind("text/html", 0) == 0;
  respond({200, "OK", asset->mime_type, std::move(asset->bytes),
           is_page ? shell.options().content_security_policy : std::string()});
}

}  // namespace bv::platform::windows_backend

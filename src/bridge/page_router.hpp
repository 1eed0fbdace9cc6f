// The messages a page sends, as the host script writes them: commands for
// the core, page events, operations on the page's own window, the clipboard
// and the link opener. Every backend hands its pages' messages here, with
// the window each came from; every message is answered exactly once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "bridge/dispatcher.hpp"
#include "bridge/reveal_on_render.hpp"
#include "platform/clipboard.hpp"
#include "platform/events.hpp"
#include "platform/link_opener.hpp"
#include "platform/reply.hpp"
#include "platform/window.hpp"

namespace bv::bridge {

struct PageServices {
  const Dispatcher& commands;
  platform::EventSink& events;
  platform::Clipboard* clipboard = nullptr;  // null: the pages have no clipboard
  platform::LinkOpener* links = nullptr;     // null: the pages open no links
  RevealOnRender* reveal = nullptr;          // null: no window waits for its page
};

class PageRouter {
 public:
  explicit PageRouter(PageServices services) : services_(services) {}

  // On the UI thread.
  void route(platform::Window& from, const Json& message, platform::Reply reply) const;

 private:
  PageServices services_;
};

// The operations a page may ask of its own window, by the names the host
// script sends, in alphabetical order.
std::vector<std::string> window_operation_names();

// Only web, mail and phone links leave the program, to the user's browser
// or mail program.
bool may_open_externally(std::string_view url);

}  // namespace bv::bridge

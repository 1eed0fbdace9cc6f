// What a shell's backend does with its pages' bridge requests: it hands
// each one here with the window it came from and sends back the answer it
// is given. What the requests mean (message order, the event queue, the
// envelope, the records) is the page transport's (src/bridge), the same
// for every backend.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.hpp"
#include "platform/window.hpp"

namespace bv::platform {

// Answers one request with a status and a JSON body. Called at most once,
// on the UI thread, and released there: it may hold the backend's native
// request.
using PageResponder = std::function<void(int status, std::string json)>;

// Called on the UI thread.
class PageChannel {
 public:
  virtual ~PageChannel() = default;
  // A window's page is about to load: the script it runs before any of its
  // own. The window's events wait for its page from then on.
  virtual std::string open_page(std::string_view window_label) = 0;
  // A page's POST to "/bridge/message", with its body (nullopt when it
  // could not be read); `from` is null when its window is gone.
  virtual void receive_message(Window* from, std::optional<std::string> body,
                               PageResponder respond) = 0;
  // A page's POST to "/bridge/events": answered with the window's queued
  // events, at once or when the next one comes.
  virtual void collect_events(Window* from, PageResponder respond) = 0;
  // The window's new outer position after a move.
  virtual void window_moved(Window& window, PhysicalPoint position) = 0;
};

}  // namespace bv::platform

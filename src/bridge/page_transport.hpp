// The page protocol over ordinary requests on the page origin, the same for
// every shell: a page posts each message to "/bridge/message" as
// {"page": <load token>, "seq": <number>, "message": <message>} and gets
// {"value": ...} or {"error": "..."} back; it collects its window's events
// with one standing POST to "/bridge/events". The transport keeps each
// page's messages in the order sent, waits a short while for one that is
// missing, and queues each window's events until its page collects them.
// A backend only carries the requests (platform/page_channel.hpp).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "bridge/page_protocol.hpp"
#include "platform/events.hpp"
#include "platform/page_channel.hpp"
#include "platform/reply.hpp"
#include "platform/ui_thread.hpp"
#include "platform/window.hpp"

namespace bv::bridge {

// Takes one message of a page, with the window it came from; on the UI
// thread. Every message gets exactly one reply.
using PageMessageHandler =
    std::function<void(platform::Window& from, const Json& message, platform::Reply reply)>;

struct PageTransportServices {
  platform::UiThread& ui;
  platform::UiTimer& timer;
  // Events go to the windows open at the moment they are sent.
  platform::WindowLookup& windows;
};

class PageTransport final : public platform::PageChannel, public platform::EventSink {
 public:
  // A message that never arrived (its page went away midway, say) holds
  // back the ones after it this long at most.
  static constexpr std::chrono::milliseconds gap_wait{500};

  PageTransport(PageProtocol protocol, PageTransportServices services);
  ~PageTransport() override;
  PageTransport(const PageTransport&) = delete;
  PageTransport& operator=(const PageTransport&) = delete;

  // Where the messages go, in each page's order; until it is set they are
  // refused.
  void set_message_handler(PageMessageHandler handler);

  std::string open_page(std::string_view window_label) override;
  void receive_message(platform::Window* from, std::optional<std::string> body,
                       platform::PageResponder respond) override;
  void collect_events(platform::Window* from, platform::PageResponder respond) override;
  void window_moved(platform::Window& window, platform::PhysicalPoint position) override;

  // From any thread: the event is queued on the UI thread for every open
  // window's page.
  void emit(std::string_view event, const Json& payload) override;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace bv::bridge

// The clipboard through the wlr-data-control protocol, on a Wayland
// connection of our own (GTK stays on X11). A data-control client may set
// and read the selection without a focused window: on sway and KWin the
// clipboard our X11 side sets does not reach native programs while our
// window is unfocused, and a dictation's window never is focused.
//
// Used on the UI thread only; the connection's events are read there, by
// a watch on its socket in the event loop.
#include <fcntl.h>
#include <glib-unix.h>
#include <glib.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/wayland.connection.hpp"
#include "platform/linux/wayland.services.hpp"
#include "wlr-data-control-unstable-v1-client.h"

namespace bv::platform::linux_backend {

namespace {

// Offered when we set the clipboard; read, in this order of preference.
constexpr std::array<std::string_view, 5> text_types = {"text/plain;charset=utf-8", "UTF8_STRING",
                                                        "text/plain", "TEXT", "STRING"};
// A program that does not answer a read must not hold the UI for long.
constexpr std::chrono::milliseconds read_limit{1000};
constexpr int poll_slice_ms = 5;

class DataControlClipboard final : public Clipboard {
 public:
  DataControlClipboard(std::unique_ptr<WaylandConnection> connection, wl_seat* seat,
                       zwlr_data_control_manager_v1* manager)
      : connection_(std::move(connection)), seat_(seat), manager_(manager) {
    device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
    zwlr_data_control_device_v1_add_listener(device_, &device_listener, this);
    watch_ = g_unix_fd_add(wl_display_get_fd(display()), G_IO_IN, &on_readable, this);
  }
  ~DataControlClipboard() override {
    g_source_remove(watch_);
    for (auto& [offer, types] : offers_) zwlr_data_control_offer_v1_destroy(offer);
    for (auto& [source, text] : sources_) zwlr_data_control_source_v1_destroy(source);
    zwlr_data_control_device_v1_destroy(device_);
    zwlr_data_control_manager_v1_destroy(manager_);
    wl_seat_destroy(seat_);
    wl_display_flush(display());
  }

  Status start() { return connection_->roundtrip(); }

  Result<std::string> read_text() override {
    // Whatever changed since the last events were read, a copy in another
    // program or the end of our own source, is known after this.
    if (auto s = connection_->roundtrip(); !s) return s.error();
    if (own_ && sources_.contains(own_)) return sources_[own_];
    if (!selection_) return error("the clipboard is empty");
    const std::string* type = text_type_of(selection_);
    if (!type) return error("the clipboard holds no text");
    return receive(selection_, *type);
  }

  Status write_text(std::string_view text) override {
    zwlr_data_control_source_v1* source = zwlr_data_control_manager_v1_create_data_source(manager_);
    zwlr_data_control_source_v1_add_listener(source, &source_listener, this);
    for (std::string_view type : text_types) {
      zwlr_data_control_source_v1_offer(source, std::string(type).c_str());
    }
    sources_[source] = std::string(text);
    zwlr_data_control_device_v1_set_selection(device_, source);
    own_ = source;
    if (auto s = connection_->roundtrip(); !s) {
      return error(std::string(clipboard_store_failed_message));
    }
    return {};
  }

 private:
  wl_display* display() const { return connection_->display(); }

  const std::string* text_type_of(zwlr_data_control_offer_v1* offer) const {
    auto found = offers_.find(offer);
    if (found == offers_.end()) return nullptr;
    for (std::string_view wanted : text_types) {
      for (const std::string& type : found->second) {
        if (type == wanted) return &type;
      }
    }
    return nullptr;
  }

  // The owner writes into a pipe. It may be our own X11 side (GTK, through
  // XWayland), which answers from this thread's event loop: the loop runs
  // while we wait, as GTK's own clipboard waits do.
  Result<std::string> receive(zwlr_data_control_offer_v1* offer, const std::string& type) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return error("the clipboard could not be read (no pipe)");
    zwlr_data_control_offer_v1_receive(offer, type.c_str(), fds[1]);
    wl_display_flush(display());
    close(fds[1]);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + read_limit;
    for (;;) {
      pollfd p{fds[0], POLLIN, 0};
      const int ready = poll(&p, 1, poll_slice_ms);
      if (ready > 0) {
        char buffer[4096];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got > 0) {
          text.append(buffer, static_cast<std::size_t>(got));
          continue;
        }
        if (got == 0) break;
      }
      if (std::chrono::steady_clock::now() > deadline) {
        close(fds[0]);
        return error("the program that holds the clipboard did not hand its text over");
      }
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
    }
    close(fds[0]);
    return text;
  }

  static gboolean on_readable(int, GIOCondition, gpointer data) {
    wl_display* d = static_cast<DataControlClipboard*>(data)->display();
    while (wl_display_prepare_read(d) != 0) wl_display_dispatch_pending(d);
    wl_display_read_events(d);
    wl_display_dispatch_pending(d);
    wl_display_flush(d);
    return G_SOURCE_CONTINUE;
  }

  // The offers of other programs (and of our own sources), with their types.
  static void on_data_offer(void* data, zwlr_data_control_device_v1*,
                            zwlr_data_control_offer_v1* offer) {
    auto* self = static_cast<DataControlClipboard*>(data);
    self->offers_[offer];
    zwlr_data_control_offer_v1_add_listener(offer, &offer_listener, self);
  }
  static void on_offer_type(void* data, zwlr_data_control_offer_v1* offer, const char* type) {
    static_cast<DataControlClipboard*>(data)->offers_[offer].emplace_back(type);
  }
  static void on_selection(void* data, zwlr_data_control_device_v1*,
                           zwlr_data_control_offer_v1* offer) {
    auto* self = static_cast<DataControlClipboard*>(data);
    if (self->selection_ && self->selection_ != offer) self->forget_offer(self->selection_);
    self->selection_ = offer;
  }
  static void on_finished(void* data, zwlr_data_control_device_v1*) {
    // The seat is gone: reads find nothing from now on.
    static_cast<DataControlClipboard*>(data)->selection_ = nullptr;
  }
  void forget_offer(zwlr_data_control_offer_v1* offer) {
    zwlr_data_control_offer_v1_destroy(offer);
    offers_.erase(offer);
  }

  // Another program reads what we set.
  static void on_send(void* data, zwlr_data_control_source_v1* source, const char*, int32_t fd) {
    auto* self = static_cast<DataControlClipboard*>(data);
    auto found = self->sources_.find(source);
    if (found != self->sources_.end()) write_all(fd, found->second);
    close(fd);
  }
  static void on_cancelled(void* data, zwlr_data_control_source_v1* source) {
    auto* self = static_cast<DataControlClipboard*>(data);
    self->sources_.erase(source);
    if (self->own_ == source) self->own_ = nullptr;
    zwlr_data_control_source_v1_destroy(source);
  }

  // A reader that goes away mid-way is no failure of ours.
  static void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(fd, text.data() + done, text.size() - done);
      if (n <= 0) return;
      done += static_cast<std::size_t>(n);
    }
  }

  static constexpr zwlr_data_control_device_v1_listener device_listener = {
      &on_data_offer, &on_selection, &on_finished};
  static constexpr zwlr_data_control_offer_v1_listener offer_listener = {&on_offer_type};
  static constexpr zwlr_data_control_source_v1_listener source_listener = {&on_send, &on_cancelled};

  std::unique_ptr<WaylandConnection> connection_;
  wl_seat* seat_;
  zwlr_data_control_manager_v1* manager_;
  zwlr_data_control_device_v1* device_ = nullptr;
  guint watch_ = 0;
  std::map<zwlr_data_control_offer_v1*, std::vector<std::string>> offers_;
  zwlr_data_control_offer_v1* selection_ = nullptr;
  // Our sources not yet replaced, with their text; the newest is own_.
  std::map<zwlr_data_control_source_v1*, std::string> sources_;
  zwlr_data_control_source_v1* own_ = nullptr;
};

}  // namespace

Result<std::unique_ptr<Clipboard>> create_data_control_clipboard() {
  auto connection = WaylandConnection::open();
  if (!connection) return connection.error();
  auto* seat = static_cast<wl_seat*>((*connection)->bind(&wl_seat_interface, 1));
  auto* manager = static_cast<zwlr_data_control_manager_v1*>(
      (*connection)->bind(&zwlr_data_control_manager_v1_interface, 1));
  if (!seat || !manager) {
    if (seat) wl_seat_destroy(seat);
    if (manager) zwlr_data_control_manager_v1_destroy(manager);
    return error("the compositor offers no clipboard control");
  }
  auto clipboard = std::make_unique<DataControlClipboard>(std::move(*connection), seat, manager);
  if (auto started = clipboard->start(); !started) return started.error();
  return std::unique_ptr<Clipboard>(std::move(clipboard));
}

}  // namespace bv::platform::linux_backend

#include "paste/paste_queue.hpp"

#include <deque>
#include <optional>
#include <thread>

#include "paste/clipboard_text.hpp"

namespace bv::paste {

namespace {

struct Request {
  std::string text;
  bool restore_previous = false;
};

// A paste on its way to the keys, and once they have been sent.
struct Pasted {
  std::string text;
  std::optional<std::string> saved;
  // The text was put back on the clipboard after another program took it.
  bool put_back = false;
};

}  // namespace

// Lives on the UI thread; the paste threads only post back to it. Shared
// with them, so that a paste under way never outlives what it reports to.
struct PasteQueue::State : std::enable_shared_from_this<State> {
  explicit State(PasteServices s) : services(std::move(s)) {}

  PasteServices services;
  bool busy = false;
  std::deque<Request> waiting;

  // `carry` is what the clipboard should get back after this paste when an
  // earlier one handed it over, or nullopt when the clipboard holds that
  // already. It is consumed once this paste's text is on the clipboard.
  Status begin(Request request, std::optional<std::string>& carry) {
    platform::Clipboard& clipboard = services.clipboard;
    std::optional<std::string> saved;
    if (request.restore_previous) {
      if (carry) {
        saved = *carry;
      } else if (auto current = clipboard.read_text()) {
        saved = std::move(*current);
      }
    }
    if (Status written = clipboard.write_text(request.text); !written) return written;
    carry.reset();

    Status started = wait_then_check(Pasted{std::move(request.text), saved});
    if (!started && saved) (void)clipboard.write_text(*saved);
    return started;
  }

  // The target's time to see the new clipboard and, if need be, the wait for
  // the hotkey's release, on a thread of its own; then the check on the UI
  // thread, right before the keys.
  Status wait_then_check(Pasted pasted) {
    return services.start_thread([self = shared_from_this(), pasted = std::move(pasted)]() mutable {
      std::this_thread::sleep_for(self->services.before_keys);
      if (self->services.wait_until_keys_reach_target)
        self->services.wait_until_keys_reach_target();
      self->services.post_to_ui([self, pasted = std::move(pasted)]() mutable {
        self->check_then_press(std::move(pasted));
      });
    });
  }

  // UI thread.
  void check_then_press(Pasted pasted) {
    auto now = services.clipboard.read_text();
    if (now && reads_back_as(*now, pasted.text)) {
      Status keys = services.start_thread(
          [self = shared_from_this(), pasted]() mutable { self->run_keys(std::move(pasted)); });
      if (keys) return;
      // Without a thread for the keys the paste cannot happen: the user is
      // told, and their own text goes back as after any paste.
      report_not_pasted("not pasted: " + keys.message());
      finished(std::move(pasted));
      return;
    }
    if (!pasted.put_back && services.clipboard.write_text(pasted.text)) {
      pasted.put_back = true;
      if (wait_then_check(pasted)) return;
    }
    // Given up: the user's own text goes back all the same, or the next
    // paste takes it over. Taken again, it is at least no worse off.
    report_not_pasted(std::string(clipboard_taken_message));
    start_next(std::move(pasted.saved));
  }

  void report_not_pasted(const std::string& reason) {
    if (services.report_not_pasted) services.report_not_pasted(reason);
  }

  // On the paste's own thread.
  void run_keys(Pasted pasted) {
    if (Status pressed = services.press_paste_keys(); !pressed) {
      services.post_to_ui([self = shared_from_this(), reason = pressed.message()] {
        self->left_on_clipboard(reason);
      });
      return;
    }
    std::this_thread::sleep_for(services.after_keys);
    services.post_to_ui([self = shared_from_this(), pasted = std::move(pasted)]() mutable {
      self->finished(std::move(pasted));
    });
  }

  // UI thread. Nothing was pasted: the dictated text stays on the
  // clipboard for the user, so the saved text is not put back over it.
  void left_on_clipboard(const std::string& reason) {
    if (services.report_copied_only) services.report_copied_only(reason);
    start_next(std::nullopt);
  }

  // UI thread, once the target has had its time to take the text.
  void finished(Pasted pasted) {
    auto now = services.clipboard.read_text();
    const bool still_ours = now && reads_back_as(*now, pasted.text);
    std::optional<std::string> carry;
    if (still_ours) carry = std::move(pasted.saved);
    start_next(std::move(carry));
  }

  // Starts the next waiting paste, or else puts `carry` back and goes idle.
  // Reading and writing the clipboard may run the event loop, and with it a
  // new request: so the queue is looked at again after each of them.
  void start_next(std::optional<std::string> carry) {
    for (;;) {
      while (!waiting.empty()) {
        Request next = std::move(waiting.front());
        waiting.pop_front();
        if (begin(std::move(next), carry)) return;
      }
      if (!carry) break;
      const std::string restore = std::move(*carry);
      carry.reset();
      (void)services.clipboard.write_text(restore);
    }
    busy = false;
  }
};

PasteQueue::PasteQueue(PasteServices services)
    : state_(std::make_shared<State>(std::move(services))) {}

Status PasteQueue::paste(std::string text, bool restore_previous) {
  text = clipboard_form(text);
  if (text.empty()) return {};
  Request request{std::move(text), restore_previous};
  if (state_->busy) {
    state_->waiting.push_back(std::move(request));
    return {};
  }
  state_->busy = true;
  std::optional<std::string> carry;
  Status started = state_->begin(std::move(request), carry);
  if (!started) state_->start_next(std::move(carry));
  return started;
}

Status PasteQueue::copy(std::string_view text) {
  return state_->services.clipboard.write_text(clipboard_form(text));
}

}  // namespace bv::paste

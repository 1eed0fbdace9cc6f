#include "paste/desktop_paste.hpp"

#include <chrono>
#include <future>

#include "appinfo/core_events.hpp"
#include "platform/key_injector.hpp"
#include "platform/thread.hpp"

namespace bv::paste {

namespace {
constexpr std::size_t paste_thread_stack = 1u << 20;
// The UI thread answers within milliseconds; a busy one must not hold the
// paste for long.
constexpr std::chrono::milliseconds primary_copy_wait{500};

// Shift+Insert in xterm and urxvt pastes the primary selection: the text on
// the clipboard (the dictated text, when the keys go) is put there as well.
// Runs on the paste thread; waits for the UI thread to have done it.
void copy_clipboard_to_primary(platform::Shell& shell, platform::Clipboard& clipboard) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> copied = done->get_future();
  shell.post_to_ui([&shell, &clipboard, done] {
    platform::Clipboard* primary = shell.primary_selection();
    if (!primary) return done->set_value();
    clipboard.request_text([primary, done](std::optional<std::string> text) {
      if (text) (void)primary->write_text(*text);
      done->set_value();
    });
  });
  copied.wait_for(primary_copy_wait);
}

}  // namespace

std::shared_ptr<platform::KeyInjector> make_paste_keys(platform::PastePath& path) {
  if (auto made = platform::create_path_key_injector(path)) return std::move(*made);
  path = platform::PastePath::clipboard_only;
  if (auto none = platform::create_path_key_injector(path)) return std::move(*none);
  return nullptr;
}

PasteServices desktop_paste_services(PasteDesktop desktop, platform::EventSink& events,
                                     const PasteKeyChoice& paste_keys,
                                     std::function<void()> wait_for_hotkey_release) {
  platform::Shell& shell = desktop.shell;
  platform::Clipboard& clipboard = desktop.clipboard;
  std::shared_ptr<platform::KeyInjector> keys = std::move(desktop.keys);
  const std::string no_keys = "no simulated keys";
  return PasteServices{
      .clipboard = clipboard,
      .post_to_ui = [&shell](std::function<void()> task) { shell.post_to_ui(std::move(task)); },
      .start_thread = [](std::function<void()> body) -> Status {
        // Dropping the handle detaches the thread: nobody joins a paste.
        auto thread = platform::spawn_thread(paste_thread_stack, std::move(body));
        if (!thread) return thread.error();
        return {};
      },
      .press_paste_keys = [keys, no_keys, &shell, &clipboard, &paste_keys]() -> Status {
        // Only a paste whose keys certainly did not go fails: the text then
        // stays on the clipboard. Keys the target ignores are not seen here.
        if (!keys) return error(no_keys);
        const PasteKeys chosen = paste_keys.choose(keys->focused_window_classes());
        if (reads_primary_selection(chosen)) copy_clipboard_to_primary(shell, clipboard);
        return keys->send_paste_keys(chosen);
      },
      .wait_until_keys_reach_target = std::move(wait_for_hotkey_release),
      .report_not_pasted =
          [&events](const std::string& message) {
            events.emit(events::paste_failed, Json(message));
          },
      .report_copied_only =
          [&events](const std::string& reason) {
            events.emit(events::paste_copied_only, Json(reason));
          },
  };
}

}  // namespace bv::paste

#include "paste/desktop_paste.hpp"

#include "appinfo/core_events.hpp"
#include "platform/key_injector.hpp"
#include "platform/thread.hpp"

namespace bv::paste {

namespace {
constexpr std::size_t paste_thread_stack = 1u << 20;
}

PasteServices desktop_paste_services(platform::Shell& shell, platform::EventSink& events,
                                     std::function<void()> wait_for_hotkey_release) {
  std::shared_ptr<platform::KeyInjector> keys;
  if (auto made = platform::create_key_injector()) keys = std::move(*made);
  return PasteServices{
      .clipboard = shell.clipboard(),
      .post_to_ui = [&shell](std::function<void()> task) { shell.post_to_ui(std::move(task)); },
      .start_thread = [](std::function<void()> body) -> Status {
        // Dropping the handle detaches the thread: nobody joins a paste.
        auto thread = platform::spawn_thread(paste_thread_stack, std::move(body));
        if (!thread) return thread.error();
        return {};
      },
      .press_paste_keys =
          [keys] {
            // A failure (no focused window, keys refused) leaves the text on
            // the clipboard until the restore; nobody waits for the answer.
            if (keys) (void)keys->send_paste_keys();
          },
      .wait_until_keys_reach_target = std::move(wait_for_hotkey_release),
      .report_not_pasted =
          [&events](const std::string& message) {
            events.emit(events::paste_failed, Json(message));
          },
  };
}

}  // namespace bv::paste

// The Win32 shell: a message loop on the UI thread, top-level windows with
// a web view each, and the pages' requests to their origin, carried to the
// page channel and answered with what it gives back. The web views come
// from a WebEngine: WebView2 in the program, a stand-in in the tests.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/shell.hpp"
#include "platform/windows/win32.web_view.hpp"
#include "platform/windows/win32.window.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform::windows_backend {

// The pages' origin. Nothing is ever fetched from it: the engine hands
// every request to it to the shell, and the name under ".invalid" can
// never resolve to a host.
inline constexpr const char* page_origin = "https://app.borvanta-voice.invalid";

// How long a window waits for its page to be shown before it appears.
inline constexpr std::chrono::milliseconds page_show_limit{3000};

class Win32Shell final : public Shell {
 public:
  Win32Shell(ShellOptions options, std::unique_ptr<WebEngine> engine,
             std::chrono::milliseconds show_limit);
  ~Win32Shell() override;

  Clipboard& clipboard() override { return *clipboard_; }
  LinkOpener& link_opener() override { return *links_; }

  void set_handlers(ShellHandlers handlers) override { handlers_ = std::move(handlers); }
  Status create_window(const WindowConfig& config) override;
  Window* window(std::string_view label) override;

  void post_to_ui(std::function<void()> task) override;
  void post_to_ui_after(std::chrono::milliseconds delay, std::function<void()> task) override;
  bool on_ui_thread() const override;
  int run() override;
  bool request_exit(int code) override;

  const ShellOptions& options() const { return options_; }
  PageChannel* pages() const { return handlers_.pages; }
  Win32AppWindow* app_window(std::string_view label);

 private:
  static LRESULT CALLBACK queue_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void run_posted();
  void run_timer(UINT_PTR id);
  void view_created(const std::string& label, Result<std::unique_ptr<WebView>> view);

  ShellOptions options_;
  ShellHandlers handlers_;
  std::unique_ptr<WebEngine> engine_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<LinkOpener> links_;
  std::vector<std::unique_ptr<Win32AppWindow>> windows_;
  DWORD ui_thread_;
  // A message-only window whose queue runs the posted tasks and timers.
  HWND queue_ = nullptr;
  std::mutex posted_lock_;
  std::vector<std::function<void()>> posted_;
  std::map<UINT_PTR, std::function<void()>> timers_;
  UINT_PTR next_timer_ = 1;
  std::chrono::milliseconds show_limit_;
  bool failed_ = false;
};

// The shell on a given engine; create_shell() gives it WebView2's. A test
// may shorten the wait for the pages.
std::unique_ptr<Win32Shell> create_shell_with(
    ShellOptions options, std::unique_ptr<WebEngine> engine,
    std::chrono::milliseconds show_limit = page_show_limit);

// A page's request to the origin: the bridge's POSTs go to the page
// channel, anything else is a file of the bundle or not found.
void serve_page_request(Win32Shell& shell, Win32AppWindow& from, PageRequest request,
                        PageResponder respond);

// Opens https addresses (and others the page protocol allows) with the
// user's default program.
std::unique_ptr<LinkOpener> create_link_opener();

// Tells the user in a message box; for failures the program ends on.
void show_error_box(std::string_view title, std::string_view message);

}  // namespace bv::platform::windows_backend

#include "platform/windows/win32.shell.hpp"

#include <utility>

#include "platform/windows/win32.clipboard.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform::windows_backend {

namespace {

constexpr const wchar_t* queue_class = L"BorvantaVoiceUiQueue";
constexpr UINT run_posted_message = WM_APP + 1;
constexpr UINT exit_message = WM_APP + 2;

bool register_queue_class(WNDPROC proc) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = queue_class;
  return ::RegisterClassW(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

Win32Shell::Win32Shell(ShellOptions options, std::unique_ptr<WebEngine> engine,
                       std::chrono::milliseconds show_limit)
    : options_(std::move(options)),
      engine_(std::move(engine)),
      clipboard_(create_clipboard()),
      links_(create_link_opener()),
      ui_thread_(::GetCurrentThreadId()),
      show_limit_(show_limit) {
  if (register_queue_class(&queue_proc)) {
    queue_ = ::CreateWindowExW(0, queue_class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
  }
  if (queue_) ::SetWindowLongPtrW(queue_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Shell::~Win32Shell() {
  windows_.clear();
  engine_.reset();
  if (queue_) {
    ::SetWindowLongPtrW(queue_, GWLP_USERDATA, 0);
    ::DestroyWindow(queue_);
  }
}

Status Win32Shell::create_window(const WindowConfig& config) {
  Win32AppWindow::Handlers handlers;
  const std::string label = config.label;
  handlers.on_event = [this, label](WindowEvent event) {
    Win32AppWindow* w = app_window(label);
    if (w && handlers_.on_window_event) handlers_.on_window_event(*w, event);
  };
  handlers.on_moved = [this, label](PhysicalPoint at) {
    Win32AppWindow* w = app_window(label);
    if (w && handlers_.pages) handlers_.pages->window_moved(*w, at);
  };
  handlers.serve = [this](Win32AppWindow& from, PageRequest request, PageResponder respond) {
    serve_page_request(*this, from, std::move(request), std::move(respond));
  };
  auto made = Win32AppWindow::create(config, std::move(handlers));
  if (!made) return made.error();
  Win32AppWindow* window = made->get();
  windows_.push_back(std::move(*made));

  WebViewSetup setup;
  setup.parent = window->handle();
  setup.origin = page_origin;
  setup.url = std::string(page_origin) + "/" + config.page;
  if (handlers_.pages) setup.start_script = handlers_.pages->open_page(label);
  setup.transparent = config.transparent;
  setup.host = window;
  engine_->create_view(std::move(setup), [this, label](Result<std::unique_ptr<WebView>> view) {
    view_created(label, std::move(view));
  });
  post_to_ui_after(show_limit_, [this, label] {
    if (Win32AppWindow* w = app_window(label)) w->reveal();
  });
  return {};
}

// A view that cannot be made leaves a window that would stay empty: the
// program says why and ends instead.
void Win32Shell::view_created(const std::string& label, Result<std::unique_ptr<WebView>> view) {
  Win32AppWindow* window = app_window(label);
  if (view && window) {
    window->attach_view(std::move(*view));
    return;
  }
  if (view || failed_) return;
  failed_ = true;
  for (auto& w : windows_) {
    if (w->alive()) (void)w->hide();
  }
  show_error_box(options_.application_name,
                 "The window's web view could not be created: " + view.message());
  request_exit(1);
}

Win32AppWindow* Win32Shell::app_window(std::string_view label) {
  for (auto& w : windows_) {
    if (w->alive() && w->label() == label) return w.get();
  }
  return nullptr;
}

Window* Win32Shell::window(std::string_view label) { return app_window(label); }

void Win32Shell::post_to_ui(std::function<void()> task) {
  {
    std::lock_guard lock(posted_lock_);
    posted_.push_back(std::move(task));
  }
  if (queue_) ::PostMessageW(queue_, run_posted_message, 0, 0);
}

void Win32Shell::run_posted() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(posted_lock_);
    tasks.swap(posted_);
  }
  for (auto& task : tasks) task();
}

// Timers belong to the queue window, so they are set on the UI thread.
void Win32Shell::post_to_ui_after(std::chrono::milliseconds delay, std::function<void()> task) {
  post_to_ui([this, delay, task = std::move(task)]() mutable {
    const UINT_PTR id = next_timer_++;
    timers_.emplace(id, std::move(task));
    const auto ms = static_cast<UINT>(std::max<std::chrono::milliseconds::rep>(delay.count(), 0));
    ::SetTimer(queue_, id, ms, nullptr);
  });
}

void Win32Shell::run_timer(UINT_PTR id) {
  ::KillTimer(queue_, id);
  auto found = timers_.find(id);
  if (found == timers_.end()) return;
  auto task = std::move(found->second);
  timers_.erase(found);
  task();
}

bool Win32Shell::on_ui_thread() const { return ::GetCurrentThreadId() == ui_thread_; }

int Win32Shell::run() {
  if (handlers_.on_ready) handlers_.on_ready();
  MSG msg;
  BOOL got = 0;
  while ((got = ::GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return got < 0 ? 1 : static_cast<int>(msg.wParam);
}

bool Win32Shell::request_exit(int code) {
  return queue_ && ::PostMessageW(queue_, exit_message, static_cast<WPARAM>(code), 0);
}

LRESULT CALLBACK Win32Shell::queue_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* self = reinterpret_cast<Win32Shell*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(window, message, wparam, lparam);
  switch (message) {
    case run_posted_message:
      self->run_posted();
      return 0;
    case WM_TIMER:
      self->run_timer(wparam);
      return 0;
    case exit_message:
      ::PostQuitMessage(static_cast<int>(wparam));
      return 0;
    default:
      return ::DefWindowProcW(window, message, wparam, lparam);
  }
}

std::unique_ptr<Win32Shell> create_shell_with(ShellOptions options,
                                              std::unique_ptr<WebEngine> engine,
                                              std::chrono::milliseconds show_limit) {
  return std::make_unique<Win32Shell>(std::move(options), std::move(engine), show_limit);
}

void show_error_box(std::string_view title, std::string_view message) {
  ::MessageBoxW(nullptr, wide(message).c_str(), wide(title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace bv::platform::windows_backend

// System-wide hotkeys with RegisterHotKey, on a thread of their own that
// owns a message-only window and runs its message loop: WM_HOTKEY reaches
// the thread whose window registered the key. Windows reports presses only,
// so while the combination is down a timer watches its main key with
// GetAsyncKeyState until it is let go. There is no shell thread on Windows
// yet to hand the events to: the handler runs on the hotkey thread.
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/global_shortcut.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform {

namespace {

constexpr int hotkey_id = 1;
constexpr UINT_PTR release_timer = 1;
constexpr UINT release_poll_ms = 10;
constexpr UINT run_task_message = WM_APP + 1;
constexpr const wchar_t* window_class = L"BorvantaVoiceHotkeys";

UINT modifier_flags(const Modifiers& m) {
  UINT flags = MOD_NOREPEAT;  // a held key is one press
  if (m.ctrl) flags |= MOD_CONTROL;
  if (m.shift) flags |= MOD_SHIFT;
  if (m.alt) flags |= MOD_ALT;
  if (m.win) flags |= MOD_WIN;
  return flags;
}

class Win32GlobalShortcuts final : public GlobalShortcuts {
 public:
  Win32GlobalShortcuts() {
    std::promise<void> ready;
    auto started = ready.get_future();
    thread_ = std::thread([this, &ready] { run(ready); });
    started.wait();
  }

  ~Win32GlobalShortcuts() override {
    if (window_) {
      unregister_all();
      ::PostMessageW(window_, WM_CLOSE, 0, 0);
    }
    thread_.join();
  }

  Status register_shortcut(const Shortcut& shortcut) override {
    Status result;
    on_thread([&] {
      if (registered_) {
        if (*registered_ == shortcut) {
          result = error("the key combination is already registered");
          return;
        }
        // One combination at a time: the newest replaces the one before.
        drop_registration();
      }
      if (!::RegisterHotKey(window_, hotkey_id, modifier_flags(shortcut.modifiers), shortcut.key)) {
        const DWORD code = ::GetLastError();
        result = code == ERROR_HOTKEY_ALREADY_REGISTERED
                     ? error("the key combination is already in use by another program")
                     : error("the desktop refused the key combination: " +
                             windows_backend::error_text(code));
        return;
      }
      registered_ = shortcut;
    });
    return result;
  }

  Status unregister_shortcut(const Shortcut& shortcut) override {
    Status result;
    on_thread([&] {
      if (!registered_ || !(*registered_ == shortcut)) {
        result = error("the key combination is not registered");
        return;
      }
      drop_registration();
    });
    return result;
  }

  void unregister_all() override {
    on_thread([&] { drop_registration(); });
  }

  void set_handler(std::function<void(ShortcutState)> handler) override {
    std::lock_guard lock(handler_mutex_);
    handler_ = std::move(handler);
  }

 private:
  void run(std::promise<void>& ready) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Win32GlobalShortcuts::window_proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = window_class;
    ::RegisterClassExW(&wc);  // fails harmlessly when already registered
    window_ = ::CreateWindowExW(0, window_class, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                wc.hInstance, this);
    ready.set_value();
    if (!window_) return;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }

  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      ::SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self =
        reinterpret_cast<Win32GlobalShortcuts*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self) {
      switch (message) {
        case run_task_message:
          (*reinterpret_cast<std::function<void()>*>(lparam))();
          return 0;
        case WM_HOTKEY:
          self->on_hotkey();
          return 0;
        case WM_TIMER:
          if (wparam == release_timer) self->poll_release();
          return 0;
        case WM_DESTROY:
          ::PostQuitMessage(0);
          return 0;
        default:
          break;
      }
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
  }

  // Runs the task on the hotkey thread and waits for it: RegisterHotKey
  // binds the key to the calling thread's window.
  void on_thread(const std::function<void()>& task) {
    if (!window_) return;
    if (std::this_thread::get_id() == thread_.get_id()) {
      task();
      return;
    }
    ::SendMessageW(window_, run_task_message, 0,
                   reinterpret_cast<LPARAM>(const_cast<std::function<void()>*>(&task)));
  }

  void drop_registration() {
    if (!registered_) return;
    ::UnregisterHotKey(window_, hotkey_id);
    registered_.reset();
    if (held_) {
      ::KillTimer(window_, release_timer);
      held_ = false;
    }
  }

  void on_hotkey() {
    if (held_ || !registered_) return;
    held_ = true;
    ::SetTimer(window_, release_timer, release_poll_ms, nullptr);
    notify(ShortcutState::pressed);
  }

  // The release is the main key's alone: the modifiers may go first.
  void poll_release() {
    if (!held_ || !registered_) return;
    if (::GetAsyncKeyState(registered_->key) & 0x8000) return;
    ::KillTimer(window_, release_timer);
    held_ = false;
    notify(ShortcutState::released);
  }

  void notify(ShortcutState state) {
    std::function<void(ShortcutState)> handler;
    {
      std::lock_guard lock(handler_mutex_);
      handler = handler_;
    }
    if (handler) handler(state);
  }

  std::thread thread_;
  HWND window_ = nullptr;
  // Touched on the hotkey thread only.
  std::optional<Shortcut> registered_;
  bool held_ = false;
  std::mutex handler_mutex_;
  std::function<void(ShortcutState)> handler_;
};

}  // namespace

std::unique_ptr<GlobalShortcuts> create_global_shortcuts() {
  return std::make_unique<Win32GlobalShortcuts>();
}

}  // namespace bv::platform

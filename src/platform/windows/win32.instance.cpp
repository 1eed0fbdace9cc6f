// The one instance on Windows: a named mutex in the session's namespace
// says whether a program runs, and a message-only window of that program
// takes the requests, one WM_COPYDATA each. Both live in the user's own
// session ("Local\"), so no other user's launch can reach the program.
#include <chrono>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/instance.hpp"
#include "platform/windows/win32.text.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform {

namespace {

using windows_backend::wide;

// Marks a copy-data message as one of ours; anything else is ignored.
constexpr ULONG_PTR request_tag = 0x42564931;  // "BVI1"
constexpr UINT send_timeout_ms = 5000;
// A program that holds the mutex creates its window a moment later.
constexpr auto window_wait = std::chrono::seconds(2);

std::wstring mutex_name(std::string_view name) { return L"Local\\" + wide(name); }
std::wstring class_name(std::string_view name) { return wide(name) + L".instance"; }

std::optional<InstanceRequest> request_from(const COPYDATASTRUCT& data) {
  if (data.dwData != request_tag || data.cbData != sizeof(int) || !data.lpData) return std::nullopt;
  int code = 0;
  std::memcpy(&code, data.lpData, sizeof code);
  if (code < 0 || code > static_cast<int>(InstanceRequest::quit)) return std::nullopt;
  return static_cast<InstanceRequest>(code);
}

class Win32Instance final : public InstanceService {
 public:
  Win32Instance(HANDLE mutex, std::string_view name) : mutex_(mutex), class_(class_name(name)) {}
  ~Win32Instance() override {
    if (window_) ::DestroyWindow(window_);
    ::UnregisterClassW(class_.c_str(), ::GetModuleHandleW(nullptr));
    ::ReleaseMutex(mutex_);
    ::CloseHandle(mutex_);
  }

  Status create_window(std::string_view name) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Win32Instance::window_proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = class_.c_str();
    if (!::RegisterClassW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
      return error("could not register the instance window's class");
    }
    window_ = ::CreateWindowExW(0, class_.c_str(), wide(name).c_str(), 0, 0, 0, 0, 0, HWND_MESSAGE,
                                nullptr, wc.hInstance, nullptr);
    if (!window_) return error("could not create the instance window");
    ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return {};
  }

  void serve(std::function<void(InstanceRequest)> handler) override {
    handler_ = std::move(handler);
    for (auto request : std::exchange(early_, {})) handler_(request);
  }

 private:
  static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message != WM_COPYDATA) return ::DefWindowProcW(window, message, wparam, lparam);
    auto* self = reinterpret_cast<Win32Instance*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    auto request = request_from(*reinterpret_cast<const COPYDATASTRUCT*>(lparam));
    if (!self || !request) return FALSE;
    // Answered first: the sender of "quit" must hear back before the end.
    ::ReplyMessage(TRUE);
    if (self->handler_) {
      self->handler_(*request);
    } else {
      self->early_.push_back(*request);
    }
    return TRUE;
  }

  HANDLE mutex_;
  std::wstring class_;
  HWND window_ = nullptr;
  std::function<void(InstanceRequest)> handler_;
  std::vector<InstanceRequest> early_;
};

bool instance_runs(std::string_view name) {
  HANDLE mutex = ::OpenMutexW(SYNCHRONIZE, FALSE, mutex_name(name).c_str());
  if (!mutex) return false;
  ::CloseHandle(mutex);
  return true;
}

}  // namespace

Result<std::unique_ptr<InstanceService>> claim_instance(std::string_view name) {
  HANDLE mutex = ::CreateMutexW(nullptr, TRUE, mutex_name(name).c_str());
  if (!mutex) return error("could not create the instance mutex");
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return std::unique_ptr<InstanceService>();
  }
  auto instance = std::make_unique<Win32Instance>(mutex, name);
  if (auto made = instance->create_window(name); !made) return made.error();
  return std::unique_ptr<InstanceService>(std::move(instance));
}

Result<bool> send_to_instance(std::string_view name, InstanceRequest request) {
  const std::wstring window_class = class_name(name), title = wide(name);
  const auto deadline = std::chrono::steady_clock::now() + window_wait;
  HWND window = nullptr;
  while (!(window = ::FindWindowExW(HWND_MESSAGE, nullptr, window_class.c_str(), title.c_str()))) {
    if (!instance_runs(name)) return false;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  int code = static_cast<int>(request);
  COPYDATASTRUCT data{request_tag, sizeof code, &code};
  DWORD_PTR answer = FALSE;
  if (!::SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                             SMTO_ABORTIFHUNG, send_timeout_ms, &answer)) {
    return error("the running instance did not take the request");
  }
  if (answer != TRUE) return error("the running instance refused the request");
  return true;
}

}  // namespace bv::platform

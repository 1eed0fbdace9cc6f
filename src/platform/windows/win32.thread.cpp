#include <process.h>

#include "platform/thread.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform {

namespace {

class Win32Thread final : public NativeThread {
 public:
  explicit Win32Thread(HANDLE handle) : handle_(handle) {}
  ~Win32Thread() override { ::CloseHandle(handle_); }
  void join() override {
    if (!joined_) ::WaitForSingleObject(handle_, INFINITE);
    joined_ = true;
  }

 private:
  HANDLE handle_;
  bool joined_ = false;
};

unsigned __stdcall run_body(void* arg) {
  std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(arg));
  (*body)();
  return 0;
}

}  // namespace

Result<std::unique_ptr<NativeThread>> spawn_thread(std::size_t stack_bytes,
                                                   std::function<void()> body) {
  auto owned = std::make_unique<std::function<void()>>(std::move(body));
  // _beginthreadex, not CreateThread: the C runtime sets itself up for the
  // thread. The size is what is reserved, not what is committed up front.
  const std::uintptr_t handle =
      ::_beginthreadex(nullptr, static_cast<unsigned>(stack_bytes), run_body, owned.get(),
                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (handle == 0) return error("failed to create thread");
  owned.release();  // the thread owns it now
  return std::unique_ptr<NativeThread>(
      std::make_unique<Win32Thread>(reinterpret_cast<HANDLE>(handle)));
}

}  // namespace bv::platform

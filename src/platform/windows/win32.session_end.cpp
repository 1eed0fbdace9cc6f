// The session ending on Windows: WM_QUERYENDSESSION and WM_ENDSESSION,
// which Windows sends to every top-level window, so a hidden one of ours
// is made to hear them. Windows may end the process as soon as the answer
// to WM_ENDSESSION is given, so the answer waits, with the thread's
// messages handled meanwhile, until the program has ended itself or the
// time Windows allows a program runs out.
#include <chrono>
#include <utility>

#include "platform/session_end.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform {

namespace {

constexpr const wchar_t* class_name = L"BorvantaVoiceSessionEnd";
// Windows shows its "programs are still running" screen after five
// seconds; the program's clean end takes about one.
constexpr auto end_wait = std::chrono::milliseconds(4500);

std::function<void()>& session_end_handler() {
  static std::function<void()> handler;
  return handler;
}

// Handles this thread's messages, as its loop would, until the program
// ends or the wait is over. A quit message is left for the loop.
void carry_on_until_the_end() {
  const auto deadline = std::chrono::steady_clock::now() + end_wait;
  while (std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

LRESULT CALLBACK session_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_QUERYENDSESSION) return TRUE;  // nothing to ask the user
  if (message == WM_ENDSESSION) {
    if (wparam && session_end_handler()) {
      session_end_handler()();
      carry_on_until_the_end();
    }
    return 0;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

void watch_for_session_end(std::function<void()> handler) {
  session_end_handler() = std::move(handler);
  WNDCLASSW wc{};
  wc.lpfnWndProc = &session_proc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = class_name;
  ::RegisterClassW(&wc);
  // Top-level and never shown: message-only windows are not told.
  ::CreateWindowExW(WS_EX_TOOLWINDOW, class_name, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                    wc.hInstance, nullptr);
}

}  // namespace bv::platform

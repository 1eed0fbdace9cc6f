/*
 * Turns dots per inch into scale factors. Both queries prefer a function looked up at run time and
 * fall back to the screen-wide figure when it is absent or fails.
 */
#include "platform/windows/win32.dpi.hpp"

namespace bv::platform::windows_backend {

namespace {

constexpr double base_dpi = 96.0;

template <class Function>
Function user32_function(const char* name) {
  // Takes no reference, so there is nothing to free.
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  return user32
             ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(user32, name)))
             : nullptr;
}

double system_scale() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen) ::ReleaseDC(nullptr, screen);
  // 144 dots per inch give 1.5; an unreadable screen counts as 1.0, never zero.
  return dpi > 0 ? dpi / base_dpi : 1.0;
}

}  // namespace

void become_dpi_aware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
  const auto per_monitor_v2 = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-4));
  if (auto set_context = user32_function<SetContext>("SetProcessDpiAwarenessContext")) {
    // A refusal falls through to the older call, which settles for one system-wide scale.
    if (set_context(per_monitor_v2)) return;
  }
  ::SetProcessDPIAware();
}

double window_scale(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto get_dpi = user32_function<GetDpiForWindow>("GetDpiForWindow");
  if (get_dpi && window) {
    // Zero means the window handle was invalid.
    if (const UINT dpi = get_dpi(window)) return dpi / base_dpi;
  }
  return system_scale();
}

double monitor_scale(HMONITOR monitor) {
  using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto get_dpi = [] {
    // Searched in System32 alone, so a same-named library beside the program is not picked up. It
    // stays loaded because the static pointer needs it.
    HMODULE shcore = ::LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return shcore ? reinterpret_cast<GetDpiForMonitor>(
                        reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")))
                  : nullptr;
  }();
  UINT x = 0, y = 0;
  // MDT_EFFECTIVE_DPI
  if (get_dpi && monitor && SUCCEEDED(get_dpi(monitor, 0, &x, &y)) && x > 0) return x / base_dpi;
  return system_scale();
}

}  // namespace bv::platform::windows_backend

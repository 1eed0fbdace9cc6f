// The Win32 styles a window of the shell is created with, from its
// configuration.
#pragma once

#include "platform/window_config.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform::windows_backend {

struct WindowStyles {
  DWORD style = 0;
  DWORD ex_style = 0;
};

// Undecorated windows are popups whose page draws the title bar; a
// resizable one keeps its sizing frame and system menu (for the
// keyboard's move, size and close) though its client area covers it.
// Always-on-top is the topmost band; a window kept out of the taskbar is
// a tool window; a transparent one is layered, so that it can fade.
WindowStyles window_styles(const WindowConfig& config);

}  // namespace bv::platform::windows_backend

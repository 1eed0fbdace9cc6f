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
// resizable one keeps its sizing frame though its client area covers it.
// A window in the taskbar has the system menu (the keyboard's and the
// taskbar's move, size and close); one kept out of it is a tool window
// without one. Always-on-top is the topmost band; a transparent window is
// layered, so that it can fade.
WindowStyles window_styles(const WindowConfig& config);

}  // namespace bv::platform::windows_backend

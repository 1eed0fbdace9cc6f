// Scale factors of windows and monitors: a window's dots per inch over the
// 96 of scale 1. The per-monitor functions are looked up at run time, as
// older systems (and wine) lack some of them.
#pragma once

#include "platform/windows/win32.windows.hpp"

namespace bv::platform::windows_backend {

// Asks for per-monitor scaling, so that windows are sized in physical
// pixels and told when they move to a monitor of another scale. Before the
// first window.
void become_dpi_aware();

double window_scale(HWND window);
double monitor_scale(HMONITOR monitor);

}  // namespace bv::platform::windows_backend

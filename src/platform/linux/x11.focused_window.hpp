// The top-level window that has the keyboard focus, and its WM_CLASS.
#pragma once

#include <string>
#include <vector>

#include "platform/linux/x11.xlib.hpp"

namespace bv::platform::linux_backend {

// The client window (the one with a WM_CLASS) that holds the input focus or
// contains the window that does; the window manager's active window when
// the focus is on none; None when neither is known.
Window focused_client(Display* display);

// Both halves of WM_CLASS (instance, then class), without empty ones.
std::vector<std::string> window_classes(Display* display, Window window);

}  // namespace bv::platform::linux_backend

// GDK's X11 side, for code that works on the shell's own display
// connection; Xlib's macros are cleaned up as in x11.xlib.hpp.
#pragma once

#include <gdk/gdkx.h>

#include "platform/linux/x11.xlib.hpp"

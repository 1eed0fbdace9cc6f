// Xlib and the extensions this backend uses. Include them through this
// header, and no X header after it: Xlib defines `Status` as a macro, which
// would rewrite the program's own Status type in the code that follows.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <memory>

#undef Status

namespace bv::platform::linux_backend {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
// A connection of our own to the X server, closed when dropped.
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

struct XFreer {
  void operator()(void* data) const { XFree(data); }
};
// Memory that Xlib hands out and XFree takes back.
template <class T>
using XOwned = std::unique_ptr<T, XFreer>;

}  // namespace bv::platform::linux_backend

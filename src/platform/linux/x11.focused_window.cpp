#include "platform/linux/x11.focused_window.hpp"

namespace bv::platform::linux_backend {

namespace {

bool has_class(Display* display, Window window) {
  XClassHint hint{};
  if (!XGetClassHint(display, window, &hint)) return false;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return true;
}

Window parent_of(Display* display, Window window) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, &root, &parent, &children, &count)) return None;
  if (children) XFree(children);
  return parent == root ? None : parent;
}

// The window itself or the nearest ancestor with a WM_CLASS.
Window client_around(Display* display, Window window) {
  for (int depth = 0; window != None && depth < 32; ++depth) {
    if (has_class(display, window)) return window;
    window = parent_of(display, window);
  }
  return None;
}

Window active_window(Display* display) {
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", True);
  if (active == None) return None;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), active, 0, 1, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) != Success) {
    return None;
  }
  const XOwned<unsigned char> owned(data);
  if (type != XA_WINDOW || format != 32 || count != 1 || !data) return None;
  return static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
}

}  // namespace

Window focused_client(Display* display) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const Window root = DefaultRootWindow(display);
  if (focus != None && focus != PointerRoot && focus != root) {
    if (Window client = client_around(display, focus)) return client;
  }
  const Window active = active_window(display);
  return active == None ? None : client_around(display, active);
}

std::vector<std::string> window_classes(Display* display, Window window) {
  std::vector<std::string> names;
  XClassHint hint{};
  if (window == None || !XGetClassHint(display, window, &hint)) return names;
  for (const char* name : {hint.res_name, hint.res_class}) {
    if (name && *name) names.emplace_back(name);
  }
  XFree(hint.res_name);
  XFree(hint.res_class);
  return names;
}

}  // namespace bv::platform::linux_backend

/*
 * Builds a window's style and extended style from its configuration: the frame is chosen first,
 * then the bits that apply to either kind of frame.
 */
#include "platform/windows/win32.window_styles.hpp"

namespace bv::platform::windows_backend {

WindowStyles window_styles(const WindowConfig& config) {
  WindowStyles styles;
  if (config.decorations) {
    styles.style = WS_OVERLAPPEDWINDOW;
    // What stays is the caption, the system menu and the minimize box.
    if (!config.resizable) styles.style &= ~static_cast<DWORD>(WS_THICKFRAME | WS_MAXIMIZEBOX);
  } else {
    styles.style = WS_POPUP;
    if (!config.skip_taskbar) styles.style |= WS_SYSMENU | WS_MINIMIZEBOX;
    if (config.resizable) styles.style |= WS_THICKFRAME | WS_MAXIMIZEBOX;
  }
  styles.style |= WS_CLIPCHILDREN;
  if (config.always_on_top) styles.ex_style |= WS_EX_TOPMOST;
  styles.ex_style |= config.skip_taskbar ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW;
  if (config.transparent) styles.ex_style |= WS_EX_LAYERED;
  return styles;
}

}  // namespace bv::platform::windows_backend

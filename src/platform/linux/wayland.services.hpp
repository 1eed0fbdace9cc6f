// The Wayland paths' services, made by wayland.paths.cpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/result.hpp"
#include "platform/clipboard.hpp"
#include "platform/key_injector.hpp"

namespace bv::platform::linux_backend {

// The virtual-keyboard protocol on a connection of its own; fails when the
// compositor offers none or refuses it.
Result<std::unique_ptr<KeyInjector>> create_virtual_keyboard_injector();

// The wlr-data-control protocol on a connection of its own, served from the
// UI thread's event loop; fails when the compositor offers none.
Result<std::unique_ptr<Clipboard>> create_data_control_clipboard();

// The class names of the window sway has given the keyboard focus (its
// app_id, or the two halves of an XWayland window's WM_CLASS); empty
// outside sway or when sway cannot be asked.
std::vector<std::string> sway_focused_window_classes();

}  // namespace bv::platform::linux_backend

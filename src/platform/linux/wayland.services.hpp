// The Wayland paths' services, made by wayland.paths.cpp.
#pragma once

#include <memory>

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

}  // namespace bv::platform::linux_backend

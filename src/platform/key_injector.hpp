// Simulated key presses, as if the user typed them.
#pragma once

#include <memory>

#include "base/result.hpp"

namespace bv::platform {

// Callable from any thread; calls are serialised inside.
class KeyInjector {
 public:
  virtual ~KeyInjector() = default;

  // Presses Ctrl+V in the application that has the keyboard focus: Ctrl
  // down, the key that types "v" in the current layout, Ctrl up. A Shift,
  // Alt or Super the user still holds is released first, so the paste does
  // not turn into another shortcut.
  virtual Status send_paste_keys() = 0;
};

// Opens a connection of its own to the desktop.
Result<std::unique_ptr<KeyInjector>> create_key_injector();

}  // namespace bv::platform

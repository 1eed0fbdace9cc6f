// Which keys and mouse buttons are held right now, asked of the desktop.
#pragma once

#include <memory>

#include "platform/keys.hpp"

namespace bv::platform {

// Callable from any thread; calls are serialised inside.
class KeyState {
 public:
  virtual ~KeyState() = default;

  // The held keys the backend can name as virtual keys; nothing when the
  // desktop cannot be asked.
  virtual KeySet held_keys() = 0;
  // Left, right, middle or either side button.
  virtual bool mouse_button_held() = 0;
};

// Opens a connection of its own, so that polling never waits on the UI thread.
std::unique_ptr<KeyState> create_key_state();

}  // namespace bv::platform

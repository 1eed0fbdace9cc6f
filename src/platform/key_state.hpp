// Which keys and mouse buttons are held right now, asked of the desktop, and
// the keyboard followed as it changes, for a watcher that must not poll.
#pragma once

#include <memory>

#include "platform/keys.hpp"

namespace bv::platform {

// The keyboard followed through the desktop's key events, on a connection of
// its own. One thread waits; any thread may wake it.
class KeyFollower {
 public:
  virtual ~KeyFollower() = default;

  // The held keys as of the last event seen.
  virtual KeySet held_keys() const = 0;
  // Blocks until a key goes down or up, the layout changes, or wake() is
  // called. A wake() that comes before the wait is not lost: the wait
  // returns at once.
  virtual void wait_for_change() = 0;
  // Callable from any thread.
  virtual void wake() = 0;
};

// Callable from any thread; calls are serialised inside.
class KeyState {
 public:
  virtual ~KeyState() = default;

  // The held keys the backend can name as virtual keys; nothing when the
  // desktop cannot be asked.
  virtual KeySet held_keys() = 0;
  // Left, right, middle or either side button.
  virtual bool mouse_button_held() = 0;
  // Starts following the keyboard through its events, until the follower is
  // dropped; nothing when the desktop cannot send them, and the caller polls
  // held_keys() instead.
  virtual std::unique_ptr<KeyFollower> follow_keys() { return nullptr; }
};

// Opens a connection of its own, so that asking never waits on the UI thread.
std::unique_ptr<KeyState> create_key_state();

}  // namespace bv::platform

#pragma once

#include "platform/key_state.hpp"

namespace bv::hotkey {

// Returns once no mouse button is held, looking every 15 ms; no time limit.
void wait_mouse_release(platform::KeyState& keys);

}  // namespace bv::hotkey

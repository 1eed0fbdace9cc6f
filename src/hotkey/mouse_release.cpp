/*
 * Blocks the calling thread, sleeping between looks, while a mouse button is held.
 */
#include "hotkey/mouse_release.hpp"

#include <chrono>
#include <thread>

namespace bv::hotkey {

void wait_mouse_release(platform::KeyState& keys) {
  while (keys.mouse_button_held()) std::this_thread::sleep_for(std::chrono::milliseconds(15));
}

}  // namespace bv::hotkey

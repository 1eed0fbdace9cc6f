// Held keys as GetAsyncKeyState sees them: the state of the physical
// keyboard, whichever thread or window has the focus.
#include "platform/key_state.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform {

namespace {

bool down(int vk) { return (::GetAsyncKeyState(vk) & 0x8000) != 0; }

class Win32KeyState final : public KeyState {
 public:
  KeySet held_keys() override {
    KeySet held;
    for (int vk = 1; vk < 256; ++vk) {
      if (down(vk)) held.set(static_cast<std::size_t>(vk));
    }
    return held;
  }

  bool mouse_button_held() override {
    for (int vk : {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2}) {
      if (down(vk)) return true;
    }
    return false;
  }
};

}  // namespace

std::unique_ptr<KeyState> create_key_state() { return std::make_unique<Win32KeyState>(); }

}  // namespace bv::platform

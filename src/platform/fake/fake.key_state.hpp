// Held keys and mouse buttons as a test sets them, from any thread.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/key_state.hpp"

namespace bv::platform::fake {

class FakeKeyState final : public KeyState {
 public:
  KeySet held_keys() override {
    std::lock_guard lock(mutex_);
    return held_;
  }
  bool mouse_button_held() override { return mouse_held; }

  void hold(KeySet keys) {
    std::lock_guard lock(mutex_);
    held_ = keys;
  }
  std::atomic<bool> mouse_held = false;

 private:
  std::mutex mutex_;
  KeySet held_;
};

}  // namespace bv::platform::fake

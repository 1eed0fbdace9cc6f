/*
 * Keeps the hotkey's last edge under a mutex, so a paste can sleep until the release.
 */
#include "hotkey/hotkey_hold.hpp"

namespace bv::hotkey {

void HotkeyHold::report(HotkeyEdge edge) {
  if (edge == HotkeyEdge::none) return;
  {
    std::lock_guard lock(mutex_);
    held_ = edge == HotkeyEdge::down;
  }
  if (edge == HotkeyEdge::up) released_.notify_all();
}

bool HotkeyHold::wait_for_release(std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  // The predicate is rechecked after spurious wake-ups.
  return released_.wait_for(lock, limit, [this] { return !held_; });
}

}  // namespace bv::hotkey

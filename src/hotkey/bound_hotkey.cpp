/*
 * Turns presses and releases into edges, remembering whether the key is held and when an early
 * release came.
 */
#include "hotkey/bound_hotkey.hpp"

namespace bv::hotkey {

std::vector<HotkeyEdge> BoundHotkey::press(Clock::time_point now) {
  if (held_) return {};
  const bool released_already =
      early_release_ && now >= *early_release_ && now - *early_release_ <= crossed_release_window;
  // Used once: a release at 0 ms pairs with a press at 400 ms, not with the next.
  early_release_.reset();
  if (released_already) return {HotkeyEdge::down, HotkeyEdge::up};
  held_ = true;
  return {HotkeyEdge::down};
}

std::vector<HotkeyEdge> BoundHotkey::release(Clock::time_point now) {
  if (!held_) {
    early_release_ = now;
    return {};
  }
  held_ = false;
  return {HotkeyEdge::up};
}

}  // namespace bv::hotkey

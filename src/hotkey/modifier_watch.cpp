/*
 * Decides when a modifier-only hotkey goes down or up. Left and right keys are folded into one
 * flag each, any other watched key is noted, and poll compares the result with the target and with
 * what it kept from the previous call. An "up" is given only for a "down" still outstanding. That
 * state has no lock, so calls must not overlap.
 */
#include "hotkey/modifier_watch.hpp"

#include <utility>

namespace bv::hotkey {

namespace vk = platform::vk;

// The ranges depend on the order of the key codes; vk::f1 + 19 is F20, the last function key
// included.
bool is_watched_key(platform::VirtualKey key) {
  auto in = [key](int first, int last) { return key >= first && key <= last; };
  return key == vk::backspace || key == vk::tab || key == vk::enter || key == vk::caps_lock ||
         key == vk::escape || in(vk::space, vk::down) || key == vk::insert || key == vk::del ||
         in(vk::digit0, vk::digit0 + 9) || in(vk::a, vk::a + 25) ||
         in(vk::left_win, vk::right_win) || in(vk::numpad0, vk::numpad_add) ||
         in(vk::numpad_subtract, vk::numpad_divide) || in(vk::f1, vk::f1 + 19) ||
         key == vk::numpad_equal || in(vk::left_shift, vk::right_alt) ||
         in(vk::semicolon, vk::backquote) || in(vk::bracket_left, vk::quote);
}

namespace {

struct HeldModifiers {
  Modifiers modifiers;
  bool other_key = false;
};

HeldModifiers held_modifiers(const KeySet& held) {
  HeldModifiers now;
  for (std::size_t k = 0; k < held.size(); ++k) {
    const auto key = static_cast<platform::VirtualKey>(k);
    if (!held[k] || !is_watched_key(key)) continue;
    if (key == vk::left_ctrl || key == vk::right_ctrl) {
      now.modifiers.ctrl = true;
    } else if (key == vk::left_shift || key == vk::right_shift) {
      now.modifiers.shift = true;
    } else if (key == vk::left_alt || key == vk::right_alt) {
      now.modifiers.alt = true;
    } else if (key == vk::left_win || key == vk::right_win) {
      now.modifiers.win = true;
    } else {
      now.other_key = true;
    }
  }
  return now;
}

// Every modifier of the target is held, whatever else is.
bool covers(const Modifiers& held, const Modifiers& target) {
  return (held.ctrl || !target.ctrl) && (held.shift || !target.shift) &&
         (held.alt || !target.alt) && (held.win || !target.win);
}

}  // namespace

PollStep ModifierWatch::poll(const std::optional<Modifiers>& target,
                             const std::function<KeySet()>& read_keys) {
  PollStep step;
  if (!target) {
    // The exchange reads and clears the flag in one step, so a "down" gets a single "up" even if
    // polls without a target follow.
    if (std::exchange(down_outstanding_, false)) step.edge = HotkeyEdge::up;
    previous_target_.reset();
    previous_matched_ = false;
    armed_ = false;
    return step;
  }
  if (target != previous_target_) {
    if (std::exchange(down_outstanding_, false)) step.edge = HotkeyEdge::up;
    previous_target_ = target;
    // Counting the new target as already matched stops a combination held at this moment from
    // firing, since a "down" needs an unmatched poll first. It also keeps the "up" set above from
    // being overwritten in this poll.
    previous_matched_ = true;
    armed_ = false;
  }
  const HeldModifiers now = held_modifiers(read_keys());
  // Exact: the target's modifiers, on either side, and no other watched key.
  const bool matched = !now.other_key && now.modifiers == *target;
  // With target Ctrl+Shift, holding Ctrl alone arms it and adding Shift fires. Pressing A then
  // gives "up"; letting go of A matches again, but both modifiers stayed held, so it is not armed
  // and nothing fires.
  if (!covers(now.modifiers, *target)) armed_ = true;
  if (matched && !previous_matched_ && armed_) {
    step.edge = HotkeyEdge::down;
    down_outstanding_ = true;
    armed_ = false;
  } else if (!matched && previous_matched_ && std::exchange(down_outstanding_, false)) {
    step.edge = HotkeyEdge::up;
  }
  previous_matched_ = matched;
  return step;
}

}  // namespace bv::hotkey

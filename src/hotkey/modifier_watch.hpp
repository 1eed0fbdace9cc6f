// Modifier-only hotkeys ("Ctrl+Shift"): the desktop cannot grab a
// combination without a main key, so a watching thread compares the held keys
// with the target each time the keyboard changes (or, on a desktop that
// cannot tell, several times a second). This is the decision of each look at
// the keys, free of threads and of the desktop.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/keys.hpp"

namespace bv::hotkey {

using platform::KeySet;
using platform::Modifiers;

// Between polls while a target is set, on a desktop that cannot send key
// events.
inline constexpr std::chrono::milliseconds active_poll_interval{8};

// The modifier-only combination to watch for, written by the commands and
// read by the watching thread; absent when none is active.
class ModifierTarget {
 public:
  void set(std::optional<Modifiers> target) {
    std::lock_guard lock(mutex_);
    target_ = target;
    if (on_change_) on_change_();
  }
  std::optional<Modifiers> get() const {
    std::lock_guard lock(mutex_);
    return target_;
  }
  // One listener, called on the setting thread after each set(), under the
  // target's lock: it may not call back into the target.
  void on_change(std::function<void()> listener) {
    std::lock_guard lock(mutex_);
    on_change_ = std::move(listener);
  }

 private:
  mutable std::mutex mutex_;
  std::optional<Modifiers> target_;
  std::function<void()> on_change_;
};

// Keys outside this set (mouse buttons, the generic Shift/Ctrl/Alt codes,
// F21 and up, media keys, Num Lock, Print Screen...) are never looked at.
bool is_watched_key(platform::VirtualKey key);

enum class HotkeyEdge { none, down, up };

struct PollStep {
  HotkeyEdge edge = HotkeyEdge::none;
};

class ModifierWatch {
 public:
  // One poll against the current target; `read_keys` is asked only while a
  // target is set. A held combination that stops being the target, or that
  // another key joins, is released. It fires again only once the user has
  // let go of one of its modifiers and pressed it again: letting go of the
  // other key, or holding the combination when it becomes the target, does
  // not start a dictation.
  PollStep poll(const std::optional<Modifiers>& target, const std::function<KeySet()>& read_keys);

 private:
  std::optional<Modifiers> previous_target_;
  bool previous_matched_ = false;
  bool down_outstanding_ = false;
  // A modifier of the target has been seen up since the last "down".
  bool armed_ = false;
};

}  // namespace bv::hotkey

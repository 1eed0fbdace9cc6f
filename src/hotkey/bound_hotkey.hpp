// The hotkey as a compositor's key bindings report it: one launch of
// `borvanta-voice --hotkey press` and one of `--hotkey release` per stroke.
// Each launch is a process of its own that reaches the running program
// over the session bus, so the release of a short stroke can arrive before
// its press. It is turned here into the edges a held key gives: one down,
// then one up.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "hotkey/modifier_watch.hpp"

namespace bv::hotkey {

// A release this close before a press is that press's own: the stroke was
// short and its two launches crossed on the way.
inline constexpr std::chrono::milliseconds crossed_release_window{1000};

class BoundHotkey {
 public:
  using Clock = std::chrono::steady_clock;

  // The edges to report, in order. A second press while held (a binding
  // without --no-repeat) gives nothing; a release while up gives nothing
  // yet, and a press that follows it within the window gives down and up.
  std::vector<HotkeyEdge> press(Clock::time_point now);
  std::vector<HotkeyEdge> release(Clock::time_point now);

 private:
  bool held_ = false;
  std::optional<Clock::time_point> early_release_;
};

}  // namespace bv::hotkey

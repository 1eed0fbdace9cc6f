// The outcome of the last successful update check, kept for 20 minutes so
// that pages may ask as often as they like. Moments come from a monotonic
// clock: a change of the wall clock neither empties nor prolongs it. The
// lock is held for one read or one write, never across the network.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "update/update_info.hpp"

namespace bv::update {

using MonotonicClock = std::chrono::steady_clock;
using ClockSource = std::function<MonotonicClock::time_point()>;

class UpdateCheckCache {
 public:
  static constexpr std::chrono::seconds lifetime{1200};

  // The stored outcome if one was stored less than `lifetime` before `now`;
  // a moment after `now` counts as no time passed.
  std::optional<CheckOutcome> fresh(MonotonicClock::time_point now) const;
  void store(MonotonicClock::time_point now, CheckOutcome outcome);

 private:
  struct Entry {
    MonotonicClock::time_point checked_at;
    CheckOutcome outcome;
  };
  mutable std::mutex mutex_;
  std::optional<Entry> entry_;
};

}  // namespace bv::update

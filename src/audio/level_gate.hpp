// Lets at most one level event through per interval, however often the
// input delivers blocks.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>

namespace bv::audio {

using Clock = std::chrono::steady_clock;
// Injected so tests can feed blocks at chosen instants.
using ClockSource = std::function<Clock::time_point()>;

class LevelGate {
 public:
  static constexpr std::chrono::milliseconds interval{50};

  explicit LevelGate(Clock::time_point start) : last_(start) {}

  // True, and the gate moves to `now`, when a full interval has passed since
  // the last event; an instant in the future counts as nothing elapsed.
  bool pass(Clock::time_point now);

 private:
  std::mutex mutex_;
  Clock::time_point last_;
};

}  // namespace bv::audio

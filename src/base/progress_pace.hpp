// Which progress figures of a transfer go out: the first, then at most one
// every `interval`, and the last always. An event per received chunk would
// cost the page more than the transfer; a bar moves smoothly enough at ten
// a second.
#pragma once

#include <chrono>

namespace bv {

class ProgressPace {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds default_interval{100};

  explicit ProgressPace(std::chrono::milliseconds interval = default_interval)
      : interval_(interval) {}

  // A new figure reached at `now`: true when it is to be sent.
  bool due(Clock::time_point now = Clock::now()) {
    held_back_ = sent_any_ && now - last_sent_ < interval_;
    if (!held_back_) {
      sent_any_ = true;
      last_sent_ = now;
    }
    return !held_back_;
  }
  // The transfer is whole: true when its last figure was held back and is
  // still to be sent.
  bool last_held_back() const { return held_back_; }

 private:
  std::chrono::milliseconds interval_;
  bool sent_any_ = false;
  Clock::time_point last_sent_{};
  bool held_back_ = false;
};

}  // namespace bv

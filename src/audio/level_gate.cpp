/*
 * Compares each instant with the last one let through, which a refusal leaves unchanged: after 0
 * ms, 30 is refused and 50 passes.
 */
#include "audio/level_gate.hpp"

namespace bv::audio {

bool LevelGate::pass(Clock::time_point now) {
  std::lock_guard lock(mutex_);
  auto elapsed = now > last_ ? now - last_ : Clock::duration::zero();
  if (elapsed < interval) return false;
  last_ = now;
  return true;
}

}  // namespace bv::audio

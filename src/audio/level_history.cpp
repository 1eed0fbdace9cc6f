/*
 * Keeps a bounded queue of levels under one mutex: a push beyond 64 drops the oldest, and a
 * snapshot is a copy that later pushes do not touch.
 */
#include "audio/level_history.hpp"

namespace bv::audio {

void LevelHistory::push(float level) {
  std::lock_guard lock(mutex_);
  levels_.push_back(level);
  while (levels_.size() > capacity) levels_.pop_front();
}

void LevelHistory::clear() {
  std::lock_guard lock(mutex_);
  levels_.clear();
}

std::vector<float> LevelHistory::snapshot() const {
  std::lock_guard lock(mutex_);
  return {levels_.begin(), levels_.end()};
}

}  // namespace bv::audio

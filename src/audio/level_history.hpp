// The levels of the most recent input blocks, oldest first, shared between
// the stream callback and the commands.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace bv::audio {

class LevelHistory {
 public:
  static constexpr std::size_t capacity = 64;

  void push(float level);
  void clear();
  std::vector<float> snapshot() const;

 private:
  mutable std::mutex mutex_;
  std::deque<float> levels_;
};

}  // namespace bv::audio

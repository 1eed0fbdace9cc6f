// How closely a capture follows the sound that was played into it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace bv::testing {

// The best normalised correlation of the reference against the capture,
// around the offset where both first become loud.
inline double correlation(const std::vector<double>& capture,
                          const std::vector<double>& reference) {
  auto onset = [](const std::vector<double>& x) -> long {
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::abs(v));
    for (std::size_t i = 0; i < x.size(); ++i) {
      if (std::abs(x[i]) > 0.2 * peak) return static_cast<long>(i);
    }
    return 0;
  };
  const long base = onset(capture) - onset(reference);
  double best = 0;
  for (long lag = base - 300; lag <= base + 300; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
      const long j = lag + static_cast<long>(i);
      if (j < 0 || j >= static_cast<long>(capture.size())) continue;
      const auto k = static_cast<std::size_t>(j);
      xy += capture[k] * reference[i];
      xx += capture[k] * capture[k];
      yy += reference[i] * reference[i];
    }
    if (xx > 0 && yy > 0) best = std::max(best, xy / std::sqrt(xx * yy));
  }
  return best;
}

}  // namespace bv::testing

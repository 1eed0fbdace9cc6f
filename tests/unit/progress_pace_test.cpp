/*
 * Feeds ProgressPace invented arrival times and checks which figures it lets through and whether
 * the last one is still owed. A refused figure does not restart the interval: with 0, 100, 150 and
 * 200 ms, the figure at 200 is measured from 100, so it is sent and clears what 150 left owing.
 */
#include "base/progress_pace.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace bv {
namespace {

using namespace std::chrono_literals;

struct PaceCase {
  const char* name;
  std::vector<int> arrivals_ms;  // when each figure was reached
  std::vector<bool> sent;
  bool last_held_back;
};

TEST(ProgressPace, SendsTheFirstThenAtMostOneAnIntervalAndOwesTheLast) {
  const std::vector<PaceCase> cases = {
      {"one figure", {0}, {true}, false},
      {"a burst", {0, 10, 20, 99}, {true, false, false, false}, true},
      {"the interval itself counts", {0, 100, 150, 200}, {true, true, false, true}, false},
      {"slow chunks all go", {0, 250, 600}, {true, true, true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressPace pace;
    const auto start = ProgressPace::Clock::time_point{} + 1h;
    std::vector<bool> sent;
    // due() keeps state between calls, so each figure is offered once and in order of arrival.
    for (int ms : c.arrivals_ms) sent.push_back(pace.due(start + std::chrono::milliseconds(ms)));
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(pace.last_held_back(), c.last_held_back);
  }
}

}  // namespace
}  // namespace bv

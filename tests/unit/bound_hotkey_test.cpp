/*
 * Feeds timed press and release calls to a BoundHotkey and compares the edges each call returns,
 * so that a stroke still gives one down and one up when its two launches arrive swapped.
 */
#include "hotkey/bound_hotkey.hpp"

#include <gtest/gtest.h>

namespace bv::hotkey {
namespace {

using namespace std::chrono_literals;
using Edges = std::vector<HotkeyEdge>;
constexpr auto down = HotkeyEdge::down;
constexpr auto up = HotkeyEdge::up;

struct Step {
  bool press;
  // Offset from the start of the case, not from the step before.
  std::chrono::milliseconds at;
  Edges edges;
};

struct StrokeCase {
  const char* name;
  std::vector<Step> steps;
};

TEST(BoundHotkey, GivesOneDownThenOneUpPerStrokeWhateverOrderTheLaunchesArriveIn) {
  const std::vector<StrokeCase> cases = {
      {"in order", {{true, 0ms, {down}}, {false, 900ms, {up}}}},
      {"repeated presses while held", {{true, 0ms, {down}}, {true, 30ms, {}}, {false, 60ms, {up}}}},
      {"release first, its press just after",
       {{false, 0ms, {}}, {true, 20ms, {down, up}}, {true, 500ms, {down}}, {false, 600ms, {up}}}},
      {"a lone release long before is forgotten",
       {{false, 0ms, {}}, {true, 5000ms, {down}}, {false, 5100ms, {up}}}},
      {"two releases give one up", {{true, 0ms, {down}}, {false, 10ms, {up}}, {false, 20ms, {}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BoundHotkey hotkey;
    const BoundHotkey::Clock::time_point start{};
    // The steps share one hotkey, so each result depends on the earlier ones: after a release at 0
    // ms returns nothing, a press at 20 ms returns down and up together, but a press at 5000 ms
    // returns only down.
    for (const auto& step : c.steps) {
      const auto now = start + step.at;
      EXPECT_EQ(step.press ? hotkey.press(now) : hotkey.release(now), step.edges)
          << "at " << step.at.count() << " ms";
    }
  }
}

}  // namespace
}  // namespace bv::hotkey

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hotkey/hotkey_events.hpp"
#include "platform/events.hpp"

namespace bv::hotkey {
namespace {

// Everything the reporter does, in order: tasks posted to the UI thread,
// the before-down step and the events sent, as one log.
class Journal final : public platform::EventSink {
 public:
  void emit(std::string_view event, const Json&) override {
    entries.push_back("emit " + std::string(event));
  }
  std::vector<std::string> entries;
  std::vector<std::function<void()>> queued;
};

struct EdgeCase {
  const char* name;
  std::vector<HotkeyEdge> edges;
  std::vector<std::string> journal;  // after the UI thread has run every task
};

void PrintTo(const EdgeCase& row, std::ostream* os) { *os << row.name; }

class HotkeyReporting : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(HotkeyReporting, RunsOnTheUiThreadInOrder) {
  const auto& c = GetParam();
  Journal journal;
  HotkeyReporter reporter(
      journal,
      [&journal](std::function<void()> task) {
        journal.entries.push_back("post");
        journal.queued.push_back(std::move(task));
      },
      [&journal] { journal.entries.push_back("before down"); });

  for (HotkeyEdge edge : c.edges) reporter.report(edge);
  // Nothing reaches the pages from the reporting thread itself.
  for (const auto& entry : journal.entries) EXPECT_EQ(entry, "post");
  journal.entries.clear();
  for (auto& task : journal.queued) task();
  EXPECT_EQ(journal.entries, c.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HotkeyReporting,
    ::testing::Values(
        EdgeCase{"none_sends_nothing", {HotkeyEdge::none}, {}},
        EdgeCase{"down_shows_first", {HotkeyEdge::down}, {"before down", "emit hotkey:down"}},
        EdgeCase{"up_alone", {HotkeyEdge::up}, {"emit hotkey:up"}},
        EdgeCase{"press_and_release",
                 {HotkeyEdge::down, HotkeyEdge::none, HotkeyEdge::up},
                 {"before down", "emit hotkey:down", "emit hotkey:up"}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace bv::hotkey

// Windows held back until their page has drawn itself: shown on the page's
// report or at the time limit, once, and only those that were held.
#include "bridge/reveal_on_render.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/fake/fake.ui_thread.hpp"
#include "platform/fake/fake.window.hpp"

namespace bv::bridge {
namespace {

using namespace std::chrono_literals;

class Reveal : public ::testing::Test {
 protected:
  platform::fake::ManualUiThread ui_;
  platform::fake::FakeWindows windows_;
  platform::fake::FakeWindow& main_ = windows_.add("main");
  platform::fake::FakeWindow& pill_ = windows_.add("pill");
  std::unique_ptr<RevealOnRender> reveal_ = std::make_unique<RevealOnRender>(windows_, ui_, 4000ms);

  int shows(const platform::fake::FakeWindow& w) const {
    return static_cast<int>(std::count(w.calls.begin(), w.calls.end(), "show"));
  }
  void pass(std::chrono::milliseconds time) {
    ui_.advance(time);
    ui_.run_posted();
  }
};

TEST_F(Reveal, ShowsEachHeldWindowOnceOnItsPagesFirstReport) {
  reveal_->hold_until_rendered("main");
  reveal_->hold_until_rendered("pill");
  pass(1000ms);
  EXPECT_EQ(shows(main_) + shows(pill_), 0) << "nothing shows before its page reports";

  reveal_->page_rendered(pill_);
  EXPECT_EQ(shows(pill_), 1);
  EXPECT_EQ(shows(main_), 0) << "one page's report shows only its own window";

  reveal_->page_rendered(pill_);
  reveal_->page_rendered(main_);
  pass(5000ms);
  EXPECT_EQ(shows(pill_), 1) << "a second report, or the time limit after one, shows nothing more";
  EXPECT_EQ(shows(main_), 1);
}

TEST_F(Reveal, ShowsAWindowWhosePageNeverReportsAtTheTimeLimit) {
  reveal_->hold_until_rendered("main");
  pass(3999ms);
  EXPECT_EQ(shows(main_), 0);
  pass(1ms);
  EXPECT_EQ(shows(main_), 1);
  reveal_->page_rendered(main_);
  EXPECT_EQ(shows(main_), 1) << "a report after the time limit shows nothing more";
}

TEST_F(Reveal, LeavesWindowsThatWereNotHeld) {
  // The main window of a start in the background stays hidden, however its
  // page reports.
  reveal_->hold_until_rendered("pill");
  reveal_->page_rendered(main_);
  pass(5000ms);
  EXPECT_EQ(shows(main_), 0);
  EXPECT_EQ(shows(pill_), 1);
}

TEST_F(Reveal, ATimeLimitDueAfterTheEndIsHarmless) {
  reveal_->hold_until_rendered("main");
  reveal_.reset();
  pass(5000ms);
  EXPECT_EQ(shows(main_), 0);
}

}  // namespace
}  // namespace bv::bridge

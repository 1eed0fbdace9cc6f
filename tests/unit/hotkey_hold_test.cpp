#include "hotkey/hotkey_hold.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace bv::hotkey {
namespace {

using namespace std::chrono_literals;

TEST(HotkeyHold, AnUpHotkeyLetsThePasteGoAtOnce) {
  HotkeyHold hold;
  EXPECT_TRUE(hold.wait_for_release(0ms));
  hold.report(HotkeyEdge::down);
  hold.report(HotkeyEdge::none);
  hold.report(HotkeyEdge::up);
  EXPECT_TRUE(hold.wait_for_release(0ms));
}

TEST(HotkeyHold, AHeldHotkeyIsWaitedForUntilItsReleaseOrTheLimit) {
  HotkeyHold hold;
  hold.report(HotkeyEdge::down);
  EXPECT_FALSE(hold.wait_for_release(0ms));

  // The release comes from the thread that watches the keys.
  std::thread release([&] { hold.report(HotkeyEdge::up); });
  EXPECT_TRUE(hold.wait_for_release(std::chrono::minutes(10)));
  release.join();
}

}  // namespace
}  // namespace bv::hotkey

/*
 * Checks where the pill's top-left corner lands on a monitor, in logical units, when the monitor
 * and the pill are given in physical pixels with a scale. Sizes are divided by the scale first,
 * and the margins are then taken in logical units. One table runs anchor_position over anchor
 * texts on two monitors, and a separate test checks start_position.
 */
#include "pill/placement.hpp"

#include <gtest/gtest.h>

namespace bv::pill {
namespace {

using platform::MonitorInfo;
using platform::PhysicalSize;

// At scale 1.25 this monitor is 2048 x 1152 logical, the numbers the expected positions are worked
// from.
const MonitorInfo wide_hidpi{0, 0, 2560, 1440, 1.25};
const PhysicalSize pill_at_125{160, 44};  // 128 x 35.2 logical
// The negative origin shows whether the monitor's own position is added to the result.
const MonitorInfo left_of_primary{-1920, 0, 1920, 1080, 1.0};
const PhysicalSize pill_at_1{128, 35};

struct AnchorCase {
  const char* name;
  const char* anchor;
  MonitorInfo monitor;
  PhysicalSize pill;
  LogicalPoint expected;
};

void PrintTo(const AnchorCase& row, std::ostream* os) { *os << row.name; }

class AnchorPlacement : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorPlacement, PlacesThePill) {
  const auto& c = GetParam();
  auto p = anchor_position(c.anchor, c.monitor, c.pill);
  // A tolerance is needed because values such as 35.2 have no exact double.
  EXPECT_NEAR(p.x, c.expected.x, 1e-9);
  EXPECT_NEAR(p.y, c.expected.y, 1e-9);
}

// For bottom-right, x is 2048 - 128 - 16 = 1904 and y is 1152 - 35.2 - 56 = 1060.8: the bottom
// margin is 56, the others 16. On the left monitor the centred x is -1920 + (1920 - 128) / 2 =
// -1024.
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorPlacement,
    ::testing::Values(
        AnchorCase{"bottom_right_hidpi", "bottom-right", wide_hidpi, pill_at_125, {1904, 1060.8}},
        AnchorCase{"top_left_hidpi", "top-left", wide_hidpi, pill_at_125, {16, 16}},
        AnchorCase{"center_hidpi", "center", wide_hidpi, pill_at_125, {960, 558.4}},
        AnchorCase{"top_center", "top-center", wide_hidpi, pill_at_125, {960, 16}},
        AnchorCase{"center_right", "center-right", wide_hidpi, pill_at_125, {1904, 558.4}},
        AnchorCase{"bottom_center_on_left_monitor",
                   "bottom-center",
                   left_of_primary,
                   pill_at_1,
                   {-1024, 989}},
        // Only the exact bytes count: a capital L is not "left".
        AnchorCase{"capital_left_is_centred", "Left", left_of_primary, pill_at_1, {-1024, 522.5}},
        AnchorCase{"bare_right", "right", left_of_primary, pill_at_1, {-144, 522.5}},
        AnchorCase{"bare_bottom", "bottom", left_of_primary, pill_at_1, {-1024, 989}},
        AnchorCase{
            "anything_starting_bottom", "bottomless", left_of_primary, pill_at_1, {-1024, 989}},
        AnchorCase{
            "unknown_text_is_centred", "somewhere", left_of_primary, pill_at_1, {-1024, 522.5}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(StartPlacement, CentredEightyAboveTheBottomEdge) {
  auto hidpi = start_position(wide_hidpi, pill_at_125);
  EXPECT_NEAR(hidpi.x, 960, 1e-9);
  // 1152 - 35.2 - 80 = 1036.8.
  EXPECT_NEAR(hidpi.y, 1036.8, 1e-9);

  // A 1920 x 1080 monitor at scale 1.5 with the pill's 240 x 66 physical size.
  auto full_hd = start_position(MonitorInfo{0, 0, 1920, 1080, 1.5}, PhysicalSize{240, 66});
  // The monitor is 1280 x 720 logical and the pill 160 x 44, so x is (1280 - 160) / 2 = 560 and y
  // is 720 - 44 - 80 = 596.
  EXPECT_NEAR(full_hd.x, 560, 1e-9);
  EXPECT_NEAR(full_hd.y, 596, 1e-9);
}

}  // namespace
}  // namespace bv::pill

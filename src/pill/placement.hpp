// Where the pill goes on its monitor. Everything here is logical pixels:
// physical values divided by the monitor's scale factor.
#pragma once

#include <string_view>

#include "platform/geometry.hpp"

namespace bv::pill {

struct LogicalPoint {
  double x = 0;
  double y = 0;
  bool operator==(const LogicalPoint&) const = default;
};

inline constexpr double anchor_margin = 16;         // left, right and top edges
inline constexpr double anchor_bottom_margin = 56;  // bottom edge, clear of a taskbar
inline constexpr double start_bottom_margin = 80;

// Reads the anchor text byte by byte, case-sensitively: a text ending in
// "left" goes left, one longer than four characters ending in "right" goes
// right, one starting with "top" goes up, one of six or more characters
// starting with "bottom" goes down; every other side is centred.
LogicalPoint anchor_position(std::string_view anchor, const platform::MonitorInfo& monitor,
                             const platform::PhysicalSize& pill);

// Centred horizontally, 80 pixels above the monitor's bottom edge.
LogicalPoint start_position(const platform::MonitorInfo& monitor,
                            const platform::PhysicalSize& pill);

}  // namespace bv::pill

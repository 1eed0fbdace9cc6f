#pragma once

#include <cstdint>

namespace bv::platform {

// The logical positions and sizes a window may be given: the X protocol
// carries them in 16 bits, and beyond that a window wraps round or vanishes.
inline constexpr std::int32_t least_window_position = -32768;
inline constexpr std::int32_t greatest_window_position = 32767;
inline constexpr std::uint32_t greatest_window_size = 32767;

// Physical pixels, as the display reports them.
struct PhysicalPoint {
  double x = 0;
  double y = 0;
};

struct PhysicalSize {
  double width = 0;
  double height = 0;
};

// The part of a window its page paints: a rectangle in the page's CSS
// pixels with rounded corners of this radius.
struct ShapeRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double radius = 0;

  bool operator==(const ShapeRect&) const = default;
};

// A monitor's full bounds in physical pixels (not its work area) and its scale.
struct MonitorInfo {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double scale = 1;
};

}  // namespace bv::platform

// The tray icon is drawn here rather than loaded: four states at five
// sizes are a few lines of geometry, and a picture made in memory goes to
// the tray as pixels without a file on disk for each.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lifecycle/tray_model.hpp"

namespace bv::lifecycle {

namespace {

// In units of the icon's size: (0, 0) the top left, (1, 1) the bottom right.
struct Point {
  double x, y;
};

bool in_disc(Point p) { return std::hypot(p.x - 0.5, p.y - 0.5) <= 0.5; }

// A capsule standing upright: the microphone's head.
bool in_head(Point p) {
  const double x = 0.5, top = 0.24, bottom = 0.50, radius = 0.11;
  const double y = std::clamp(p.y, top, bottom);
  return std::hypot(p.x - x, p.y - y) <= radius;
}

// The cradle under the head, its stem and foot.
bool in_stand(Point p) {
  const double r = std::hypot(p.x - 0.5, p.y - 0.47);
  const bool cradle = p.y >= 0.47 && r >= 0.155 && r <= 0.205;
  const bool stem = std::abs(p.x - 0.5) <= 0.025 && p.y >= 0.66 && p.y <= 0.76;
  const bool foot = std::abs(p.x - 0.5) <= 0.11 && p.y >= 0.74 && p.y <= 0.79;
  return cradle || stem || foot;
}

bool in_exclamation(Point p) {
  const bool bar = std::abs(p.x - 0.5) <= 0.06 && p.y >= 0.2 && p.y <= 0.58;
  const bool dot = std::hypot(p.x - 0.5, p.y - 0.73) <= 0.07;
  return bar || dot;
}

std::uint32_t disc_colour(DictationState state) {
  switch (state) {
    case DictationState::idle:
      return 0x2B2B2B;  // the brand's dark ground
    case DictationState::recording:
      return 0xE5484D;  // red: the microphone is open
    case DictationState::transcribing:
      return 0xF5A524;  // amber: working
    case DictationState::error:
      return 0x8E1B1B;  // dark red with a mark
  }
  return 0x2B2B2B;
}

std::uint32_t glyph_colour(DictationState state) {
  return state == DictationState::idle ? 0xFFEB33 : 0xFFFFFF;  // the brand's yellow when idle
}

// Coverage of one pixel by the disc and by the glyph, from a 4 × 4 grid.
std::uint32_t pixel(DictationState state, int size, int column, int row) {
  constexpr int grid = 4;
  int disc = 0, glyph = 0;
  for (int i = 0; i < grid; ++i) {
    for (int j = 0; j < grid; ++j) {
      Point p{(column + (i + 0.5) / grid) / size, (row + (j + 0.5) / grid) / size};
      if (!in_disc(p)) continue;
      ++disc;
      const bool mark =
          state == DictationState::error ? in_exclamation(p) : in_head(p) || in_stand(p);
      if (mark) ++glyph;
    }
  }
  if (disc == 0) return 0;
  const std::uint32_t ground = disc_colour(state), ink = glyph_colour(state);
  std::uint32_t rgb = 0;
  for (int shift : {16, 8, 0}) {
    const std::uint32_t a = (ground >> shift) & 0xFF, b = (ink >> shift) & 0xFF;
    const std::uint32_t mixed =
        (a * static_cast<std::uint32_t>(disc - glyph) + b * static_cast<std::uint32_t>(glyph)) /
        static_cast<std::uint32_t>(disc);
    rgb |= mixed << shift;
  }
  const auto alpha = static_cast<std::uint32_t>(255 * disc / (grid * grid));
  return alpha << 24 | rgb;
}

}  // namespace

platform::TrayImage draw_tray_icon(DictationState state, int size) {
  platform::TrayImage image{size, size, {}};
  image.argb.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column)
      image.argb.push_back(pixel(state, size, column, row));
  }
  return image;
}

}  // namespace bv::lifecycle

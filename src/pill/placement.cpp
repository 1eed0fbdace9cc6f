/*
 * Computes the pill's top-left corner from an anchor text or for start-up. Both ways first divide
 * monitor and pill by the monitor's scale, then offset from the monitor's own origin, so a monitor
 * that does not start at 0,0 works too.
 */
#include "pill/placement.hpp"

namespace bv::pill {

namespace {

struct LogicalFrame {
  double mx, my, mw, mh, pw, ph;
};

LogicalFrame to_logical(const platform::MonitorInfo& m, const platform::PhysicalSize& pill) {
  const double s = m.scale;
  return {m.x / s, m.y / s, m.width / s, m.height / s, pill.width / s, pill.height / s};
}

bool starts_with(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

LogicalPoint anchor_position(std::string_view anchor, const platform::MonitorInfo& monitor,
                             const platform::PhysicalSize& pill) {
  const auto f = to_logical(monitor, pill);
  LogicalPoint p;
  // The two axes are decided separately. On a 1920 by 1080 logical monitor at 0,0 with a 200 by 50
  // pill, "bottom-right" gives x = 1920 - 200 - 16 = 1704 and y = 1080 - 50 - 56 = 974.
  if (ends_with(anchor, "left")) {
    p.x = f.mx + anchor_margin;
  } else if (anchor.size() > 4 && ends_with(anchor, "right")) {
    p.x = f.mx + f.mw - f.pw - anchor_margin;
  } else {
    p.x = f.mx + (f.mw - f.pw) * 0.5;
  }
  if (starts_with(anchor, "top")) {
    p.y = f.my + anchor_margin;
  } else if (anchor.size() >= 6 && starts_with(anchor, "bottom")) {
    p.y = f.my + f.mh - f.ph - anchor_bottom_margin;
  } else {
    p.y = f.my + (f.mh - f.ph) * 0.5;
  }
  return p;
}

LogicalPoint start_position(const platform::MonitorInfo& monitor,
                            const platform::PhysicalSize& pill) {
  const auto f = to_logical(monitor, pill);
  return {f.mx + (f.mw - f.pw) * 0.5, f.my + f.mh - f.ph - start_bottom_margin};
}

}  // namespace bv::pill

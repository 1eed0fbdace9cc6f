/*
 * Carries out the pill commands and the start-up placement on the shell's window. Each operation
 * returns the first failure it meets, so the steps after it are skipped. Placing the pill reads
 * its monitor and outer size in physical pixels, lets the placement functions turn them into a
 * logical point and passes that point to the window.
 */
#include "pill/pill_window.hpp"

#include "appinfo/window_labels.hpp"
#include "pill/placement.hpp"

namespace bv::pill {

namespace {

Result<platform::Window*> find_pill(WindowLookup& windows) {
  if (auto* w = windows.window(pill_window_label)) return w;
  return error("no pill window");
}

struct Placement {
  platform::MonitorInfo monitor;
  platform::PhysicalSize size;
};

// A missing monitor shows up in two ways: the query fails, or it succeeds with an empty optional.
// Both end as errors here, so the double dereference at the end is reached only with a value.
Result<Placement> read_placement(platform::Window& w) {
  auto monitor = w.current_monitor();
  if (!monitor) return monitor.error();
  if (!monitor->has_value()) return error("no current monitor");
  auto size = w.outer_size();
  if (!size) return size.error();
  return Placement{**monitor, *size};
}

}  // namespace

Status show(WindowLookup& windows) {
  auto w = find_pill(windows);
  if (!w) return w.error();
  // Staying on top is requested again after each successful show, and not at all when showing
  // fails.
  if (auto shown = (*w)->show(); !shown) return shown;
  return (*w)->set_always_on_top(true);
}

Status hide(WindowLookup& windows) {
  auto w = find_pill(windows);
  if (!w) return w.error();
  return (*w)->hide();
}

Status move(WindowLookup& windows, double x, double y) {
  auto w = find_pill(windows);
  if (!w) return w.error();
  return (*w)->set_position(x, y);
}

Status anchor(WindowLookup& windows, std::string_view anchor) {
  // Leaves the pill where it is, and succeeds even when there is no pill window.
  if (anchor == "free") return {};
  auto w = find_pill(windows);
  if (!w) return w.error();
  auto placement = read_placement(**w);
  if (!placement) return placement.error();
  auto p = anchor_position(anchor, placement->monitor, placement->size);
  return (*w)->set_position(p.x, p.y);
}

Status set_always_on_top(WindowLookup& windows, bool on) {
  auto w = find_pill(windows);
  if (!w) return w.error();
  return (*w)->set_always_on_top(on);
}

Status set_size(WindowLookup& windows, std::uint32_t width, std::uint32_t height) {
  auto w = find_pill(windows);
  if (!w) return w.error();
  return (*w)->set_size(width, height);
}

Status reset_position(WindowLookup& windows) {
  auto w = find_pill(windows);
  if (!w) return w.error();
  auto placement = read_placement(**w);
  if (!placement) return placement.error();
  auto p = start_position(placement->monitor, placement->size);
  return (*w)->set_position(p.x, p.y);
}

Result<Json> position(WindowLookup& windows) {
  auto w = find_pill(windows);
  if (!w) return w.error();
  auto scale = (*w)->scale_factor();
  if (!scale) return scale.error();
  auto pos = (*w)->outer_position();
  if (!pos) return pos.error();
  auto size = (*w)->outer_size();
  if (!size) return size.error();
  const double s = *scale;
  // Physical values divided by the scale give the logical units set_position takes: at scale 1.5 a
  // pill 300 pixels wide is reported as 200.
  return Json{{"x", pos->x / s},
              {"y", pos->y / s},
              {"width", size->width / s},
              {"height", size->height / s}};
}

}  // namespace bv::pill

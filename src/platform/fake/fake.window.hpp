// A window that records what it was asked to do, for tests that need no
// display. Geometry follows the requests; any operation can be made to fail.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.hpp"

namespace bv::platform::fake {

class FakeWindow final : public Window {
 public:
  explicit FakeWindow(std::string label) : label_(std::move(label)) {}

  const std::string& label() const override { return label_; }
  Status show() override;
  Status hide() override;
  Status present() override;
  Status set_always_on_top(bool on) override;
  Status set_position(double logical_x, double logical_y) override;
  Status set_size(double logical_width, double logical_height) override;
  Result<PhysicalPoint> outer_position() const override;
  Result<PhysicalSize> outer_size() const override;
  Result<double> scale_factor() const override;
  Result<std::optional<MonitorInfo>> current_monitor() const override;
  Status make_non_activating() override;
  Status minimize() override;
  Status toggle_maximize() override;
  Status close() override;
  Status start_dragging() override;
  Status set_shape(std::optional<ShapeRect> shape) override;
  Status set_opacity(double opacity) override;

  // Set-up.
  std::optional<MonitorInfo> monitor = MonitorInfo{0, 0, 1920, 1080, 1};
  PhysicalPoint position;  // physical
  PhysicalSize size{160, 44};
  std::map<std::string, std::string> failures;  // operation name -> message

  // What happened, in order: "show", "set_position 10 20", ...
  std::vector<std::string> calls;
  bool visible = true;
  bool always_on_top = false;
  bool non_activating = false;
  std::optional<ShapeRect> shape;
  double opacity = 1;

 private:
  Status record(const std::string& op, const std::string& detail = "");
  double scale() const { return monitor ? monitor->scale : 1; }

  std::string label_;
};

class FakeWindows final : public WindowLookup {
 public:
  FakeWindow& add(const std::string& label);
  Window* window(std::string_view label) override;

 private:
  std::vector<std::unique_ptr<FakeWindow>> windows_;
};

}  // namespace bv::platform::fake

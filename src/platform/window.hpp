// A top-level window of the shell, as the core sees it. Positions and sizes
// that the core sets are logical pixels; what it reads back is physical.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/geometry.hpp"

namespace bv::platform {

class Window {
 public:
  virtual ~Window() = default;

  virtual const std::string& label() const = 0;

  virtual Status show() = 0;
  virtual Status hide() = 0;
  // Shows the window, raises it above the others and gives it the focus,
  // as for a user who asked for it from elsewhere (another launch, a menu).
  virtual Status present() = 0;
  virtual Status set_always_on_top(bool on) = 0;
  virtual Status set_position(double logical_x, double logical_y) = 0;
  virtual Status set_size(double logical_width, double logical_height) = 0;

  virtual Result<PhysicalPoint> outer_position() const = 0;
  virtual Result<PhysicalSize> outer_size() const = 0;
  virtual Result<double> scale_factor() const = 0;
  // nullopt when the system reports no monitor for the window.
  virtual Result<std::optional<MonitorInfo>> current_monitor() const = 0;

  // Keeps the window from ever taking the keyboard focus, also when clicked.
  virtual Status make_non_activating() = 0;
  // As make_non_activating(), and takes the window out of the window
  // manager's hands altogether: for a window manager that would still give
  // it the focus on a click and place it where it likes (wlroots' XWayland
  // floats such a window in the middle of the screen). The window then
  // stays exactly where it is put, above the others, and cannot be moved
  // by dragging.
  virtual Status make_overlay() { return make_non_activating(); }

  // What a page asks of its own window.
  virtual Status minimize() = 0;
  virtual Status toggle_maximize() = 0;
  virtual Status close() = 0;
  // Follows the pointer from the primary-button press the page is handling;
  // does nothing once that button is up again.
  virtual Status start_dragging() = 0;
  // Cuts the window to the area its page paints: nothing outside it shows,
  // whether or not the screen composites. nullopt is the whole window.
  virtual Status set_shape(std::optional<ShapeRect> shape) = 0;
  // How opaque the whole window is drawn, from 0 (invisible) to 1, by the
  // compositing manager; without one the window stays as it is.
  virtual Status set_opacity(double opacity) = 0;
};

// Finds a window by its label at the moment of use.
class WindowLookup {
 public:
  virtual ~WindowLookup() = default;
  virtual Window* window(std::string_view label) = 0;
};

// close_requested: a window its handler hides stays, hidden; otherwise it
// closes.
enum class WindowEvent { close_requested };

}  // namespace bv::platform

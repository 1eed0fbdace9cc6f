#pragma once

#include <optional>
#include <string>

namespace bv::platform {

// How a window is created; sizes are logical pixels.
struct WindowConfig {
  std::string label;
  std::string page;  // path of the page inside the bundle, e.g. "index.html"
  std::string title;
  double width = 0;
  double height = 0;
  std::optional<double> min_width;
  std::optional<double> min_height;
  bool centered = false;
  bool resizable = true;
  bool decorations = true;
  bool transparent = false;
  bool visible = true;
  bool focused = true;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool shadow = true;
  // False: the window stays until the program ends, whoever asks it to close.
  bool closable = true;
};

}  // namespace bv::platform

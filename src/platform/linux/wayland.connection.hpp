// A Wayland connection of this program's own, beside the toolkit's (GTK
// stays on X11): the compositor's globals by name, bound on request.
#pragma once

#include <wayland-client.h>

#include <map>
#include <memory>
#include <string>

#include "base/result.hpp"

namespace bv::platform::linux_backend {

class WaylandConnection {
 public:
  // To the compositor named by WAYLAND_DISPLAY, with its globals known.
  static Result<std::unique_ptr<WaylandConnection>> open();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;
  // Whatever was bound must have been destroyed by now.
  ~WaylandConnection();

  wl_display* display() const { return display_; }
  // The advertised global at the lower of its version and `version`;
  // nullptr when the compositor has none.
  void* bind(const wl_interface* interface, uint32_t version);
  // Fails when the connection has broken (a protocol error, the compositor gone).
  Status roundtrip();

 private:
  explicit WaylandConnection(wl_display* display);

  struct Global {
    uint32_t name = 0;
    uint32_t version = 0;
  };
  wl_display* display_;
  wl_registry* registry_ = nullptr;
  std::map<std::string, Global> globals_;
};

}  // namespace bv::platform::linux_backend

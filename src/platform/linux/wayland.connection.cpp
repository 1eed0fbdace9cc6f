#include "platform/linux/wayland.connection.hpp"

#include <algorithm>
#include <cstdlib>

namespace bv::platform::linux_backend {

namespace {
constexpr wl_registry_listener registry_listener = {
    [](void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
      (void)registry;
      auto* globals = static_cast<std::map<std::string, std::pair<uint32_t, uint32_t>>*>(data);
      globals->try_emplace(interface, name, version);
    },
    [](void*, wl_registry*, uint32_t) {},
};
}  // namespace

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {}

Result<std::unique_ptr<WaylandConnection>> WaylandConnection::open() {
  // Read here rather than left to libwayland, which would try "wayland-0"
  // without it and so reach a compositor of another session.
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (!name || !*name) return error("no Wayland compositor (WAYLAND_DISPLAY is not set)");
  wl_display* display = wl_display_connect(name);
  if (!display) return error(std::string("could not reach the Wayland compositor at ") + name);
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
  connection->registry_ = wl_display_get_registry(display);
  std::map<std::string, std::pair<uint32_t, uint32_t>> found;
  wl_registry_add_listener(connection->registry_, &registry_listener, &found);
  if (wl_display_roundtrip(display) < 0) return error("the Wayland compositor did not answer");
  for (const auto& [interface, global] : found) {
    connection->globals_[interface] = {global.first, global.second};
  }
  return connection;
}

WaylandConnection::~WaylandConnection() {
  if (registry_) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void* WaylandConnection::bind(const wl_interface* interface, uint32_t version) {
  auto found = globals_.find(interface->name);
  if (found == globals_.end()) return nullptr;
  return wl_registry_bind(registry_, found->second.name, interface,
                          std::min(version, found->second.version));
}

Status WaylandConnection::roundtrip() {
  if (wl_display_roundtrip(display_) < 0) {
    return error("the Wayland connection broke (error " +
                 std::to_string(wl_display_get_error(display_)) + ")");
  }
  return {};
}

}  // namespace bv::platform::linux_backend

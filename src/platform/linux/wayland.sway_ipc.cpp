// The window with the keyboard focus, asked of sway over its IPC socket
// (SWAYSOCK): the Wayland protocols do not tell a client which window that
// is, and the paste keys depend on it (terminals paste with Ctrl+Shift+V).
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "platform/linux/wayland.services.hpp"

namespace bv::platform::linux_backend {

namespace {

constexpr char ipc_magic[] = {'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t get_tree = 4;
constexpr std::size_t header_size = sizeof ipc_magic + 2 * sizeof(std::uint32_t);
// A window tree is a few kilobytes a window; far more is no tree of sway's.
constexpr std::uint32_t largest_reply = 16u << 20;

bool send_all(int fd, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool read_all(int fd, void* data, std::size_t size) {
  auto* bytes = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, bytes, size);
    if (n <= 0) return false;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The tree sway answers GET_TREE with; empty when it cannot be asked.
std::string window_tree(const char* socket_path) {
  sockaddr_un address{};
  if (std::strlen(socket_path) >= sizeof address.sun_path) return {};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket_path);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {};
  std::string reply;
  std::array<char, header_size> header{};
  std::memcpy(header.data(), ipc_magic, sizeof ipc_magic);
  const std::uint32_t request[2] = {0, get_tree};
  std::memcpy(header.data() + sizeof ipc_magic, request, sizeof request);
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      send_all(fd, header.data(), header.size()) && read_all(fd, header.data(), header.size())) {
    std::uint32_t answer[2];
    std::memcpy(answer, header.data() + sizeof ipc_magic, sizeof answer);
    if (answer[1] == get_tree && answer[0] <= largest_reply) {
      reply.resize(answer[0]);
      if (!read_all(fd, reply.data(), reply.size())) reply.clear();
    }
  }
  close(fd);
  return reply;
}

// Depth first through tiled and floating windows.
const Json* focused_node(const Json& node) {
  if (node.value("focused", false)) return &node;
  for (const char* children : {"nodes", "floating_nodes"}) {
    auto found = node.find(children);
    if (found == node.end() || !found->is_array()) continue;
    for (const Json& child : *found) {
      if (const Json* hit = focused_node(child)) return hit;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> sway_focused_window_classes() {
  const char* socket_path = std::getenv("SWAYSOCK");
  if (!socket_path || !*socket_path) return {};
  const Json tree = Json::parse(window_tree(socket_path), nullptr, /*allow_exceptions=*/false);
  if (tree.is_discarded()) return {};
  const Json* node = focused_node(tree);
  if (!node) return {};
  std::vector<std::string> classes;
  // A native window has an app_id; an XWayland one the two halves of WM_CLASS.
  if (auto app_id = node->find("app_id"); app_id != node->end() && app_id->is_string()) {
    classes.push_back(app_id->get<std::string>());
  }
  if (auto x11 = node->find("window_properties"); x11 != node->end() && x11->is_object()) {
    for (const char* half : {"instance", "class"}) {
      if (auto value = x11->find(half); value != x11->end() && value->is_string()) {
        classes.push_back(value->get<std::string>());
      }
    }
  }
  return classes;
}

}  // namespace bv::platform::linux_backend

#include <unistd.h>

#include <climits>

#include "platform/system.hpp"

namespace bv::platform {

SystemFamily system_family() { return SystemFamily::posix; }

std::optional<std::filesystem::path> program_folder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::nullopt;
  return std::filesystem::path(std::string(path, static_cast<std::size_t>(length))).parent_path();
}

}  // namespace bv::platform

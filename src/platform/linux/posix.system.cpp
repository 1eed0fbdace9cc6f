#include <unistd.h>

#include <climits>

#include "platform/system.hpp"

namespace bv::platform {

const SystemConventions& system_conventions() {
  // Only x86-64 builds are made; the installer is a self-extracting script.
  static constexpr SystemConventions linux_conventions{
      .name = "Linux",
      .release_key = "linux-x86_64",
      .path_list_separator = ':',
      .executable_suffix = "",
      .dll_libraries = false,
      .installer_suffix = ".run",
      .installer_kind = InstallerKind::self_extracting_script,
  };
  return linux_conventions;
}

std::optional<std::filesystem::path> program_folder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return std::nullopt;
  return std::filesystem::path(std::string(path, static_cast<std::size_t>(length))).parent_path();
}

}  // namespace bv::platform

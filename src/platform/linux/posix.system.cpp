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
  };
  return linux_conventions;
}

}  // namespace bv::platform

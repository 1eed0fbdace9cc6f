#include "platform/system.hpp"

namespace bv::platform {

const SystemConventions& system_conventions() {
  // Only x86-64 builds are made.
  static constexpr SystemConventions windows_conventions{
      .name = "Windows",
      .release_key = "windows-x86_64",
      .path_list_separator = ';',
      .executable_suffix = ".exe",
      .dll_libraries = true,
      .installer_suffix = ".exe",
  };
  return windows_conventions;
}

}  // namespace bv::platform

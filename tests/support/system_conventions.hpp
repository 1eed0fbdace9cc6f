// The conventions of both systems, for tests of the rules that follow them
// on any machine.
#pragma once

#include "platform/system.hpp"

namespace bv::testing {

inline constexpr platform::SystemConventions windows_conventions{
    .name = "Windows",
    .release_key = "windows-x86_64",
    .path_list_separator = ';',
    .executable_suffix = ".exe",
    .dll_libraries = true,
    .installer_suffix = ".exe",
    .installer_kind = platform::InstallerKind::nsis,
};

inline constexpr platform::SystemConventions linux_conventions{
    .name = "Linux",
    .release_key = "linux-x86_64",
    .path_list_separator = ':',
    .executable_suffix = "",
    .dll_libraries = false,
    .installer_suffix = ".run",
    .installer_kind = platform::InstallerKind::self_extracting_script,
};

}  // namespace bv::testing

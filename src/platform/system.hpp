// The conventions of the system the backend runs on, for the few rules that
// follow them rather than its calls: the PATH separator, the names of
// executables and shared libraries, the installer's file and this system's
// key in release manifests. Shared code reads them here instead of asking
// which system it is on, so the rules for every system are built (and
// tested) everywhere.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace bv::platform {

// How this system's installer is told what to do (see
// update/installer_arguments.hpp).
enum class InstallerKind {
  self_extracting_script,  // the Linux .run: --relaunch, --wait-pid PID
  nsis,                    // the Windows setup: /S, /relaunch, /wait-pid=PID
};

struct SystemConventions {
  std::string_view name;               // as messages name the system: "Linux"
  std::string_view release_key;        // this build's entry in a release manifest
  char path_list_separator;            // between the folders of PATH
  std::string_view executable_suffix;  // of a program's file: "" or ".exe"
  bool dll_libraries;                  // shared libraries end in ".dll", not ".so[.N]"
  std::string_view installer_suffix;   // of a downloaded installer's file
  InstallerKind installer_kind;
};

const SystemConventions& system_conventions();

// The folder of the running program, links resolved; nullopt when the
// system cannot say. Files that ship with the program are found from here.
std::optional<std::filesystem::path> program_folder();

}  // namespace bv::platform

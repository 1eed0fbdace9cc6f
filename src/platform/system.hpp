// Which family of system the backend runs on, for the few rules that follow
// its conventions rather than its calls: the PATH separator, the names of
// executables and shared libraries. Shared code asks here instead of
// testing the compiler's platform macros, so both sets of rules are built
// (and tested) everywhere.
#pragma once

#include <filesystem>
#include <optional>

namespace bv::platform {

// "linux" and "unix" are macros in GNU dialects, hence "posix".
enum class SystemFamily { windows, posix };

SystemFamily system_family();

// The folder of the running program, links resolved; nullopt when the
// system cannot say. Files that ship with the program are found from here.
std::optional<std::filesystem::path> program_folder();

}  // namespace bv::platform

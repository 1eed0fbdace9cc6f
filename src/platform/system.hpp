// Which family of system the backend runs on, for the few rules that follow
// its conventions rather than its calls: the PATH separator, the names of
// executables and shared libraries. Shared code asks here instead of
// testing the compiler's platform macros, so both sets of rules are built
// (and tested) everywhere.
#pragma once

namespace bv::platform {

// "linux" and "unix" are macros in GNU dialects, hence "posix".
enum class SystemFamily { windows, posix };

SystemFamily system_family();

}  // namespace bv::platform

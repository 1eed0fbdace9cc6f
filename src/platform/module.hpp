// The program's modules: parts kept in a shared object of their own, so
// that a start maps none of the large libraries they bring along (RtAudio
// and the sound servers' clients, libcurl with its TLS, libzip). A module is
// loaded the first time it is asked for and never unloaded. On Linux
// "http" is borvanta-voice-http.so, beside the program in a build and in
// the program's library folder when installed; where a backend has no
// such need (Windows), its modules are linked into the program and found
// there.
//
// Each module exports one entry: a C function that makes the module's one
// object, which the caller owns. A module's code declares it with
// BV_MODULE_ENTRY, which the backend defines.
#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"

namespace bv::platform {

// The address of the entry `entry` of module `name`; fails with the reason
// when the module cannot be loaded or is not that module, and the next call
// tries again.
Result<void*> module_entry(std::string_view name, const char* entry);

// The same from the module file at `path` (the tests' own builds).
Result<void*> module_entry_at(const std::string& path, const char* entry);

}  // namespace bv::platform

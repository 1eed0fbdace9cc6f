// The modules are linked into the program here: their libraries are static
// ones built for it (libcurl on Schannel, libzip) or the system's own
// (WASAPI), with nothing large to bring along. Their entries are exported
// by the program itself (BV_MODULE_ENTRY is dllexport) and found among its
// exports.
#include "platform/module.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform {

Result<void*> module_entry(std::string_view name, const char* entry) {
  HMODULE program = GetModuleHandleW(nullptr);
  FARPROC found = program ? GetProcAddress(program, entry) : nullptr;
  if (!found) {
    return error("the program was built without its " + std::string(name) + " module (" + entry +
                 " is missing)");
  }
  return reinterpret_cast<void*>(found);
}

Result<void*> module_entry_at(const std::string& path, const char* entry) {
  return module_entry(path, entry);
}

}  // namespace bv::platform

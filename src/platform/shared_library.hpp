// A shared library opened while the program runs, for the large ones that a
// start does not need: loaded when first used, their pages (and those of
// everything they bring along) are not part of every run.
#pragma once

#include <memory>
#include <string>

#include "base/result.hpp"

namespace bv::platform {

class SharedLibrary {
 public:
  virtual ~SharedLibrary() = default;
  // The address of an exported function or object; nullptr when missing.
  virtual void* symbol(const char* name) const = 0;
};

// Sets `slot` to the library's function of that name; when it is missing,
// the first such name is kept in `missing` for the error message.
template <class Function>
void bind_function(const SharedLibrary& library, const char* name, Function& slot,
                   std::string& missing) {
  slot = reinterpret_cast<Function>(library.symbol(name));
  if (!slot && missing.empty()) missing = name;
}

// Opens the library by the file name the system's loader searches for
// (on Linux its soname, e.g. "libcurl.so.4"); the error says why not.
Result<std::unique_ptr<SharedLibrary>> open_shared_library(const std::string& file_name);

}  // namespace bv::platform

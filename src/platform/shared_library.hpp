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

// Opens the library by the file name the system's loader searches for
// (on Linux its soname, e.g. "libcurl.so.4"); the error says why not.
Result<std::unique_ptr<SharedLibrary>> open_shared_library(const std::string& file_name);

}  // namespace bv::platform

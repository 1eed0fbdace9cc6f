#include <dlfcn.h>

#include "platform/shared_library.hpp"

namespace bv::platform {

namespace {

class PosixSharedLibrary final : public SharedLibrary {
 public:
  explicit PosixSharedLibrary(void* handle) : handle_(handle) {}
  // Never closed: functions from it may be running on other threads until
  // the process ends, and a library such as libcurl does not expect to be
  // unloaded.
  ~PosixSharedLibrary() override = default;
  PosixSharedLibrary(const PosixSharedLibrary&) = delete;
  PosixSharedLibrary& operator=(const PosixSharedLibrary&) = delete;

  void* symbol(const char* name) const override { return dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

Result<std::unique_ptr<SharedLibrary>> open_shared_library(const std::string& file_name) {
  void* handle = dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    return error("could not load " + file_name + ": " + (reason ? reason : "unknown error"));
  }
  return std::unique_ptr<SharedLibrary>(std::make_unique<PosixSharedLibrary>(handle));
}

}  // namespace bv::platform

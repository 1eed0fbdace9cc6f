#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>

#include "platform/module.hpp"
#include "platform/shared_library.hpp"
#include "platform/system.hpp"

namespace bv::platform {

namespace {

// Beside the program in a build; in the library folder of an installation.
std::string module_path(std::string_view name) {
  const std::string file = "borvanta-voice-" + std::string(name) + ".so";
  const std::string folder = program_folder().value_or(".").string();
  const std::string beside = folder + "/" + file;
  if (access(beside.c_str(), F_OK) == 0) return beside;
  return folder + "/" + BORVANTA_VOICE_MODULE_DIR + "/" + file;
}

}  // namespace

Result<void*> module_entry_at(const std::string& path, const char* entry) {
  // The modules loaded so far, by path; one that failed is tried again.
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<SharedLibrary>> loaded;
  std::lock_guard lock(mutex);
  auto& module = loaded[path];
  if (!module) {
    auto opened = open_shared_library(path);
    if (!opened) return opened.error();
    module = std::move(*opened);
  }
  void* found = module->symbol(entry);
  if (!found) return error(path + " is not the module it should be: it has no " + entry);
  return found;
}

Result<void*> module_entry(std::string_view name, const char* entry) {
  return module_entry_at(module_path(name), entry);
}

}  // namespace bv::platform

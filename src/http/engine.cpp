/*
 * Loads the engine's module on demand and keeps the engine it makes for later calls; callers get a
 * bare pointer they must not delete.
 */
#include "http/engine.hpp"

#include <mutex>

#include "platform/module.hpp"

namespace bv::http {

Result<Engine*> engine() {
  static std::mutex mutex;
  static std::unique_ptr<Engine> made;
  // Held through the load, so two first callers cannot both make an engine.
  std::lock_guard lock(mutex);
  if (made) return made.get();
  auto entry = platform::module_entry("http", engine_entry);
  if (!entry) return error("no HTTP client: " + entry.message());
  made.reset(reinterpret_cast<Engine* (*)()>(*entry)());
  if (!made) return error("no HTTP client: libcurl could not start");
  return made.get();
}

}  // namespace bv::http

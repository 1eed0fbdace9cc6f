#include "whisper/archive_reader.hpp"

#include <mutex>

#include "platform/module.hpp"

namespace bv::whisper {

Result<ArchiveReader*> archive_reader() {
  static std::mutex mutex;
  static std::unique_ptr<ArchiveReader> made;
  std::lock_guard lock(mutex);
  if (made) return made.get();
  auto entry = platform::module_entry("archive", archive_reader_entry);
  if (!entry) return error("archives cannot be unpacked: " + entry.message());
  made.reset(reinterpret_cast<ArchiveReader* (*)()>(*entry)());
  return made.get();
}

}  // namespace bv::whisper

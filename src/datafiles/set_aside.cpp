/*
 * Writes a copy of a file's bytes under a dated name in the same folder. keep_copy_beside asks
 * set_aside_name for one candidate after another until create_new accepts one, then writes, syncs
 * and closes it.
 */
#include "datafiles/set_aside.hpp"

#include <cstdio>
#include <mutex>
#include <system_error>

#include "text/path_text.hpp"

namespace bv::datafiles {

namespace {

namespace fs = std::filesystem;

constexpr int name_attempts = 16;

std::tm local_time(std::time_t now) {
  // std::localtime shares one buffer between threads, and the files' lanes
  // run side by side.
  static std::mutex guard;
  std::lock_guard lock(guard);
  const std::tm* parts = std::localtime(&now);
  // Copied out while the lock is still held. A time that cannot be converted gives an all-zero tm,
  // stamped as 19000100-000000.
  return parts ? *parts : std::tm{};
}

Status write_out(platform::WritableFile& file, std::string_view bytes) {
  if (Status s = file.write(bytes); !s) return s;
  if (Status s = file.sync(); !s) return s;
  return file.close();
}

}  // namespace

std::string set_aside_name(std::string_view file_name, std::time_t now, int attempt) {
  std::string stem(file_name);
  // Five is the length of ".json". A name with another ending is kept whole and still gets ".json"
  // at the end.
  if (stem.ends_with(".json")) stem.resize(stem.size() - 5);
  const std::tm t = local_time(now);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  std::string name = stem + ".unreadable-" + stamp;
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".json";
}

Result<fs::path> keep_copy_beside(platform::FileSystem& files, const fs::path& file,
                                  std::string_view bytes, std::time_t now) {
  const std::string name = text::utf8_of(file.filename());
  for (int attempt = 1; attempt <= name_attempts; ++attempt) {
    fs::path copy = file.parent_path() / text::path_of_utf8(set_aside_name(name, now, attempt));
    auto created = files.create_new(copy, std::nullopt);
    if (!created) return created.error();
    // The name is taken: the next attempt adds "-2", then "-3", up to "-16". An error, in
    // contrast, ends the search at once.
    if (!*created) continue;
    Status done = write_out(**created, bytes);
    // Let go of the file before the removal below, as some systems refuse to delete an open file.
    created->reset();
    if (!done) {
      (void)files.remove(copy);  // a shortened copy would pass for the real one
      return done.error();
    }
    (void)files.sync_directory(file.parent_path());
    return copy;
  }
  return error("could not find a free name beside " + name);
}

}  // namespace bv::datafiles

// Whole-file reads and the steps of a safe file replacement, as thin
// wrappers over the system's calls so that a test can make any step fail
// part-way. Failures carry the system's own error text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace bv::platform {

class WritableFile {
 public:
  virtual ~WritableFile() = default;  // closes the file if it is still open

  // Writes every byte, carrying on after short or interrupted writes.
  virtual Status write(std::string_view bytes) = 0;
  // Flushes the file's data to the storage device.
  virtual Status sync() = 0;
  virtual Status close() = 0;
};

// What a bounded read found at a path.
struct FileContents {
  enum class Found { bytes, missing, not_regular, too_large };
  Found found = Found::missing;
  std::string bytes;  // only when found is `bytes`
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The bytes of the regular file at the path, up to `max_bytes`. A pipe,
  // device or folder is refused without waiting on it or reading from it,
  // and a longer file without holding more than `max_bytes` of it.
  virtual Result<FileContents> read(const std::filesystem::path& file, std::uint64_t max_bytes) = 0;
  virtual Status create_directories(const std::filesystem::path& dir) = 0;
  // Creates a file that must not exist yet, with `mode` when given (else the
  // usual mode for a new file). A null pointer means the name is taken.
  virtual Result<std::unique_ptr<WritableFile>> create_new(
      const std::filesystem::path& file, std::optional<std::filesystem::perms> mode) = 0;
  // Replaces `to` in one step.
  virtual Status rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual Status remove(const std::filesystem::path& file) = 0;
  // Makes a completed rename inside the folder survive a crash.
  virtual Status sync_directory(const std::filesystem::path& dir) = 0;
};

// A new folder in the system's temporary folder, named `prefix` and a
// unique ending, that only this user may enter.
Result<std::filesystem::path> create_private_temp_dir(std::string_view prefix);

// The machine's own file system.
FileSystem& system_file_system();

// std::fopen for a path, by the path's native name: a name narrowed to the
// system's code page cannot reach every file. Null with errno set on failure.
std::FILE* open_file(const std::filesystem::path& file, const char* mode);

// Opens a regular file to read it. Whatever else stands at the path (a pipe
// that would block, a device that never ends, a folder) is refused with
// `not_regular` set, without waiting on it. Null with errno set on failure.
std::FILE* open_regular_file(const std::filesystem::path& file, bool& not_regular);

}  // namespace bv::platform

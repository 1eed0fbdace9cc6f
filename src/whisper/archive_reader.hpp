// libzip behind an interface, in a module of its own (src/whisper/zip,
// platform/module.hpp) loaded the first time an archive is unpacked: with
// the crypto library it needs it is about 1.5 MiB, and where no release is
// pinned (Linux) an archive is rarely if ever unpacked.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace bv::whisper {

// A zip archive open for reading.
class ZipArchive {
 public:
  virtual ~ZipArchive() = default;
  // Every entry's name, by index; fails with "bad zip: <reason>".
  virtual Result<std::vector<std::string>> entry_names() = 0;
  // Hands the entry's bytes to `write` piece by piece; a failed write ends
  // the reading with its failure.
  virtual Status read_entry(std::size_t index,
                            const std::function<Status(std::string_view)>& write) = 0;
};

class ArchiveReader {
 public:
  virtual ~ArchiveReader() = default;
  // Opens the archive in `bytes`, which must outlive it; fails with
  // "bad zip: <reason>".
  virtual Result<std::unique_ptr<ZipArchive>> open_zip(std::string_view bytes) = 0;
};

// The module's entry: makes the reader, which the caller owns.
inline constexpr const char* archive_reader_entry = "borvanta_voice_archive_reader";

// The reader, loaded on the first call; the error says why it could not be,
// and the next call tries again.
Result<ArchiveReader*> archive_reader();

}  // namespace bv::whisper

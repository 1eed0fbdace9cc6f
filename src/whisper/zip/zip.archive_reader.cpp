// The archive module: zip archives in memory, read with libzip.
#include <zip.h>

#include <array>
#include <memory>

#include "whisper/archive_reader.hpp"

namespace bv::whisper {

namespace {

// Discarding closes the archive without writing changes back, which suits one that is only read.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryHandle = std::unique_ptr<zip_file_t, EntryCloser>;

// Copies the message into the Error, so the result stays valid after the zip_error_t is finished.
Error bad_zip(zip_error_t* failure) {
  return error("bad zip: " + std::string(zip_error_strerror(failure)));
}

class LibzipArchive final : public ZipArchive {
 public:
  explicit LibzipArchive(ArchiveHandle archive) : archive_(std::move(archive)) {}

  // Names come in index order, and one failure rejects the whole list, so a name's position is the
  // index read_entry() expects.
  Result<std::vector<std::string>> entry_names() override {
    zip_t* za = archive_.get();
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t stat;
      zip_stat_init(&stat);
      if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
          (stat.valid & ZIP_STAT_NAME) == 0) {
        return bad_zip(zip_get_error(za));
      }
      names.emplace_back(stat.name);
    }
    return names;
  }

  // Passes the entry on in blocks of up to 8192 bytes, so its full size is never held here. An
  // empty entry succeeds without calling write. An error can follow blocks already written, which
  // leaves the caller with part of an entry.
  Status read_entry(std::size_t index,
                    const std::function<Status(std::string_view)>& write) override {
    EntryHandle entry(zip_fopen_index(archive_.get(), index, 0));
    if (!entry) return error(zip_error_strerror(zip_get_error(archive_.get())));
    std::array<char, 8192> buffer{};
    for (;;) {
      const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
      if (n < 0) return error(zip_file_strerror(entry.get()));
      if (n == 0) return {};
      if (auto written = write({buffer.data(), static_cast<std::size_t>(n)}); !written) {
        return written;
      }
    }
  }

 private:
  ArchiveHandle archive_;
};

class LibzipReader final : public ArchiveReader {
 public:
  Result<std::unique_ptr<ZipArchive>> open_zip(std::string_view bytes) override {
    zip_error_t failure;
    zip_error_init(&failure);
    // The 0 tells libzip not to free the buffer. It is not copied either, so the caller's bytes
    // must stay alive and unchanged for as long as the returned archive is used.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &failure);
    if (source == nullptr) {
      Error e = bad_zip(&failure);
      zip_error_fini(&failure);
      return e;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &failure);
    if (archive == nullptr) {
      // A successful open takes over the source; after a failed one it still belongs to this
      // function and has to be freed here.
      zip_source_free(source);
      Error e = bad_zip(&failure);
      zip_error_fini(&failure);
      return e;
    }
    zip_error_fini(&failure);
    return std::unique_ptr<ZipArchive>(std::make_unique<LibzipArchive>(ArchiveHandle(archive)));
  }
};

}  // namespace

}  // namespace bv::whisper

// The caller owns the reader.
BV_MODULE_ENTRY bv::whisper::ArchiveReader* borvanta_voice_archive_reader() {
  return std::make_unique<bv::whisper::LibzipReader>().release();
}

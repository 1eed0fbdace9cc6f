#include "whisper/archive.hpp"

#include <zip.h>

#include <array>
#include <memory>

#include "platform/libzip.hpp"
#include "text/path_text.hpp"
#include "whisper/download_file.hpp"

namespace bv::whisper {

namespace fs = std::filesystem;

namespace {

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
  void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

Error zip_failure(zip_error_t* failure) { return error(std::string(zip_error_strerror(failure))); }

Result<Archive> open_archive(std::string_view bytes) {
  zip_error_t failure;
  zip_error_init(&failure);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &failure);
  if (source == nullptr) {
    Error e = error("bad zip: " + zip_failure(&failure).message);
    zip_error_fini(&failure);
    return e;
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &failure);
  if (archive == nullptr) {
    zip_source_free(source);
    Error e = error("bad zip: " + zip_failure(&failure).message);
    zip_error_fini(&failure);
    return e;
  }
  zip_error_fini(&failure);
  return Archive(archive);
}

Status copy_entry(zip_t* archive, zip_uint64_t index, const fs::path& target) {
  Entry entry(zip_fopen_index(archive, index, 0));
  if (!entry) return error(zip_error_strerror(zip_get_error(archive)));
  auto file = DownloadFile::create(target);
  if (!file) return error("write " + text::utf8_of(target) + ": " + file.error().message);
  std::array<char, 8192> buffer{};
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer.data(), buffer.size());
    if (n < 0) return error(zip_file_strerror(entry.get()));
    if (n == 0) break;
    if (auto written = file->write({buffer.data(), static_cast<std::size_t>(n)}); !written) {
      return written;
    }
  }
  return file->keep_as(target);
}

}  // namespace

std::string_view last_name_component(std::string_view entry_name) {
  const auto cut = entry_name.find_last_of("/\\");
  return cut == std::string_view::npos ? entry_name : entry_name.substr(cut + 1);
}

Status unpack_release(std::string_view zip_bytes, const fs::path& install_dir,
                      const PlatformNames& names) {
  if (auto loaded = platform::ensure_zip_loaded(); !loaded) return loaded.error();
  auto archive = open_archive(zip_bytes);
  if (!archive) return archive.error();
  zip_t* za = archive->get();
  bool executable_seen = false;
  const zip_int64_t count = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(za, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
      return error("bad zip: " + std::string(zip_error_strerror(zip_get_error(za))));
    }
    const std::string_view name = stat.name;
    if (name.empty() || name.ends_with('/') || name.ends_with('\\')) continue;
    const std::string_view file_name = last_name_component(name);
    const EntryRole role = classify_entry(file_name, names);
    if (role == EntryRole::skip) continue;
    if (role == EntryRole::executable) executable_seen = true;
    const fs::path target = install_dir / std::string(file_name);
    if (auto copied = copy_entry(za, index, target); !copied) return copied;
    if (role == EntryRole::executable && !names.windows_libraries) {
      std::error_code ec;
      fs::permissions(target,
                      fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec,
                      ec);
      if (ec) return error(ec.message());
    }
  }
  if (!executable_seen) {
    return error("release archive did not contain " + std::string(names.executable));
  }
  return {};
}

}  // namespace bv::whisper

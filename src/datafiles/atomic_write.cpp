#include "datafiles/atomic_write.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "text/path_text.hpp"

namespace bv::datafiles {

namespace {

namespace fs = std::filesystem;

constexpr int temp_name_attempts = 8;

// People link their data files into other folders (dotfile repositories);
// renaming over the link would silently cut that tie.
fs::path followed_links(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_symlink(file, ec)) return file;
  fs::path target = fs::weakly_canonical(file, ec);
  return ec ? file : target;
}

std::optional<fs::perms> existing_permissions(const fs::path& file) {
  std::error_code ec;
  auto status = fs::status(file, ec);
  if (ec || !fs::is_regular_file(status)) return std::nullopt;
  return status.permissions();
}

// A hidden name in the same folder, so that the rename stays on one file
// system and editors that list the folder pass over it.
fs::path temp_name_beside(const fs::path& file) {
  static thread_local std::mt19937 generator{std::random_device{}()};
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(generator()));
  return file.parent_path() /
         text::path_of_utf8("." + text::utf8_of(file.filename()) + "." + suffix + ".tmp");
}

struct TempFile {
  fs::path path;
  std::unique_ptr<platform::WritableFile> file;
};

Result<TempFile> create_temp_beside(platform::FileSystem& files, const fs::path& file,
                                    std::optional<fs::perms> mode) {
  for (int attempt = 0; attempt < temp_name_attempts; ++attempt) {
    fs::path path = temp_name_beside(file);
    auto created = files.create_new(path, mode);
    if (!created) return created.error();
    if (*created) return TempFile{std::move(path), std::move(*created)};
  }
  return error("could not find a free name for a temporary file");
}

Status write_out(platform::WritableFile& file, std::string_view bytes) {
  if (Status s = file.write(bytes); !s) return s;
  if (Status s = file.sync(); !s) return s;
  return file.close();
}

}  // namespace

Status replace_file(platform::FileSystem& files, const fs::path& file, std::string_view bytes) {
  const fs::path target = followed_links(file);
  auto temp = create_temp_beside(files, target, existing_permissions(target));
  if (!temp) return temp.error();

  Status done = write_out(*temp->file, bytes);
  temp->file.reset();
  if (done) done = files.rename(temp->path, target);
  if (!done) {
    (void)files.remove(temp->path);  // the first failure is the one worth reporting
    return done;
  }
  // The new contents are in place; a failure here only weakens crash safety.
  (void)files.sync_directory(target.parent_path());
  return {};
}

}  // namespace bv::datafiles

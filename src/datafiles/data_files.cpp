/*
 * Maps each data file to its place in the data directory and guards reading, writing and copying
 * it. Every operation resolves the path first and stops there when that fails, before touching the
 * disk. The size limit holds both ways, so a file written here can be read back, and the replacing
 * and copying are left to replace_file and keep_copy_beside.
 */
#include "datafiles/data_files.hpp"

#include "appinfo/paths.hpp"
#include "datafiles/atomic_write.hpp"
#include "datafiles/set_aside.hpp"
#include "text/path_text.hpp"
#include "text/utf8.hpp"

namespace bv::datafiles {

namespace {

std::string name_text(DataFile file) { return std::string(file_name(file)); }

Error too_large(DataFile file) {
  return error(name_text(file) + " is larger than 32 MB, the most the program keeps in it");
}

}  // namespace

std::string_view file_name(DataFile file) {
  switch (file) {
    case DataFile::dictionary:
      return "dictionary.json";
    case DataFile::providers:
      return "providers.json";
    case DataFile::snippets:
      return "snippets.json";
  }
  // Only a value outside the enum gets here; the switch returns for all three files.
  return "";
}

Result<std::filesystem::path> path_of(DataFile file) {
  auto dir = paths::data_dir();
  if (!dir) return error("could not resolve data directory");
  return *dir / file_name(file);
}

Result<std::string> path_text(DataFile file) {
  auto path = path_of(file);
  if (!path) return path.error();
  return text::to_valid_utf8(text::utf8_of(*path));
}

Result<std::string> read(platform::FileSystem& files, DataFile file) {
  using Found = platform::FileContents::Found;
  auto path = path_of(file);
  if (!path) return path.error();
  auto read = files.read(*path, max_file_bytes);
  if (!read) return read.error();
  switch (read->found) {
    case Found::missing:
      return std::string();
    case Found::not_regular:
      return error(name_text(file) + " is not a regular file");
    case Found::too_large:
      return too_large(file);
    case Found::bytes:
      break;
  }
  if (!text::is_valid_utf8(read->bytes)) return error("stream did not contain valid UTF-8");
  // A member is not moved on return by itself: without std::move this would copy up to 32 MB.
  return std::move(read->bytes);
}

Status write(platform::FileSystem& files, DataFile file, std::string_view contents) {
  auto path = path_of(file);
  if (!path) return path.error();
  // Checked before the folder is created, so a refusal leaves the disk untouched. Exactly
  // 33,554,432 bytes still passes.
  if (contents.size() > max_file_bytes) return too_large(file);
  if (Status made = files.create_directories(path->parent_path()); !made) return made;
  return replace_file(files, *path, contents);
}

Result<std::string> set_aside(platform::FileSystem& files, DataFile file, std::string_view expected,
                              std::time_t now) {
  auto path = path_of(file);
  if (!path) return path.error();
  auto current = files.read(*path, max_file_bytes);
  if (!current) return current.error();
  // A file that is missing, too large or not regular by now gets the same answer as one whose
  // bytes differ.
  if (current->found != platform::FileContents::Found::bytes || current->bytes != expected) {
    return error(name_text(file) + " changed since it was read");
  }
  // Copies the bytes just compared, not a second read, so the copy equals `expected` even if the
  // file changes meanwhile.
  auto copy = keep_copy_beside(files, *path, current->bytes, now);
  if (!copy) return copy.error();
  return text::to_valid_utf8(text::utf8_of(*copy));
}

}  // namespace bv::datafiles

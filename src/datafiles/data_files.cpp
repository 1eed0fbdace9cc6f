/*
 * Maps each data file to a path in the data directory, then reads or writes it whole. Both
 * directions begin with path_of, so a failed folder lookup returns before `files` is used.
 */
#include "datafiles/data_files.hpp"

#include "appinfo/paths.hpp"
#include "datafiles/atomic_write.hpp"
#include "text/path_text.hpp"
#include "text/utf8.hpp"

namespace bv::datafiles {

std::string_view file_name(DataFile file) {
  switch (file) {
    case DataFile::dictionary:
      return "dictionary.json";
    case DataFile::providers:
      return "providers.json";
    case DataFile::snippets:
      return "snippets.json";
  }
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
  auto path = path_of(file);
  if (!path) return path.error();
  auto bytes = files.read(*path);
  if (!bytes) return bytes.error();
  // There are two layers here: the Result reports a read that failed, and the optional inside it
  // is empty when the file is absent.
  if (!*bytes) return std::string();
  if (!text::is_valid_utf8(**bytes)) return error("stream did not contain valid UTF-8");
  return std::move(**bytes);
}

Status write(platform::FileSystem& files, DataFile file, std::string_view contents) {
  auto path = path_of(file);
  if (!path) return path.error();
  // replace_file puts its temporary file beside the target, so the folder has to exist before it
  // is called.
  if (Status made = files.create_directories(path->parent_path()); !made) return made;
  return replace_file(files, *path, contents);
}

}  // namespace bv::datafiles

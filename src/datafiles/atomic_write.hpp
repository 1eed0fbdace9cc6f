// Replaces a file's contents so that a reader, or the file after a crash,
// sees either the old contents or the new, never a shortened mix.
#pragma once

#include <filesystem>
#include <string_view>

#include "base/result.hpp"
#include "platform/file_system.hpp"

namespace bv::datafiles {

// Writes `bytes` to a temporary file beside `file`, flushes it and renames
// it over `file`. On failure `file` keeps its old contents and the temporary
// file is removed. A symbolic link is written through to the file it names,
// and an existing file keeps its permissions.
Status replace_file(platform::FileSystem& files, const std::filesystem::path& file,
                    std::string_view bytes);

}  // namespace bv::datafiles

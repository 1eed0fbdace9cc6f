// The three files the pages keep in the data directory. The core stores and
// returns them as opaque text: it never parses, checks or reformats them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/file_system.hpp"

namespace bv::datafiles {

enum class DataFile { dictionary, providers, snippets };

std::string_view file_name(DataFile file);

// Resolved anew at every call; fails when no base folder can be found.
Result<std::filesystem::path> path_of(DataFile file);
// The path as text, with anything that is not valid Unicode replaced.
Result<std::string> path_text(DataFile file);

// The whole file as UTF-8 text, or "" when it does not exist.
Result<std::string> read(platform::FileSystem& files, DataFile file);
// Stores exactly `contents`, creating the data directory when needed.
Status write(platform::FileSystem& files, DataFile file, std::string_view contents);

}  // namespace bv::datafiles

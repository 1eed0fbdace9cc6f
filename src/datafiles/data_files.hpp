// The three files the pages keep in the data directory. The core stores and
// returns them as opaque text: it never parses, checks or reformats them.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/file_system.hpp"

namespace bv::datafiles {

enum class DataFile { dictionary, providers, snippets };

// The largest data file the program reads or writes. It holds 100,000
// dictionary entries as the pages write them, with room to spare, while a
// file of any size could take all the memory there is.
inline constexpr std::uint64_t max_file_bytes = 32u * 1024 * 1024;

std::string_view file_name(DataFile file);

// Resolved anew at every call; fails when no base folder can be found.
Result<std::filesystem::path> path_of(DataFile file);
// The path as text, with anything that is not valid Unicode replaced.
Result<std::string> path_text(DataFile file);

// The whole file as UTF-8 text, or "" when it does not exist. Anything but a
// regular file, and a file above `max_file_bytes`, is refused unread.
Result<std::string> read(platform::FileSystem& files, DataFile file);
// Stores exactly `contents`, creating the data directory when needed.
// Contents above `max_file_bytes` are refused and nothing is written.
Status write(platform::FileSystem& files, DataFile file, std::string_view contents);

// Keeps a copy of the file as it is, beside it, as
// "<name>.unreadable-<local time>.json", before the pages start a fresh one
// over a file they could not read as they expect. `expected` is the text the
// pages read: a file that has changed since is left alone, for the pages to
// read again. Gives the copy's path as text.
Result<std::string> set_aside(platform::FileSystem& files, DataFile file, std::string_view expected,
                              std::time_t now);

}  // namespace bv::datafiles

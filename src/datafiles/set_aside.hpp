// A copy of a data file kept beside it under a name that says when and why,
// so that a file the pages must start afresh is never lost.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/file_system.hpp"

namespace bv::datafiles {

// "dictionary.json" at 2027-01-04 02:35:12 local time becomes
// "dictionary.unreadable-20270104-023512.json"; a second copy in the same
// second gets "-2" before ".json", and so on.
std::string set_aside_name(std::string_view file_name, std::time_t now, int attempt);

// Writes `bytes` to a new file beside `file` named by `set_aside_name`,
// synced to the disk, never replacing a file that is already there.
Result<std::filesystem::path> keep_copy_beside(platform::FileSystem& files,
                                               const std::filesystem::path& file,
                                               std::string_view bytes, std::time_t now);

}  // namespace bv::datafiles

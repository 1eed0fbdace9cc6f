// Paths and the program's text. The program's strings are UTF-8 on every
// system; a path's own narrow string is not (on Windows it is the ANSI code
// page, which cannot name every file, and the native string is wide). So
// every crossing between a path and the program's text goes through here.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bv::text {

// The path as UTF-8. On Linux these are the path's own bytes, unchanged:
// a file name there may hold any bytes, and a program launched from such a
// path must get them back exactly. Repair with to_valid_utf8 before showing.
std::string utf8_of(const std::filesystem::path& path);

// The path that UTF-8 text (from a page, a file, the environment) names.
std::filesystem::path path_of_utf8(std::string_view utf8);

}  // namespace bv::text

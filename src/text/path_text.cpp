#include "text/path_text.hpp"

#include "text/utf8.hpp"

namespace bv::text {

// char8_t, new in C++20, is a type of its own: std::string and
// std::u8string hold the same bytes but do not convert into each other.

std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path path_of_utf8(std::string_view utf8) {
  try {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
  } catch (const std::filesystem::filesystem_error&) {
    // Where names are UTF-16 (Windows), bytes that are not UTF-8 cannot be
    // converted and name no file; they become U+FFFD instead of an
    // exception. Where names are bytes nothing is converted.
    const std::string valid = to_valid_utf8(utf8);
    return std::filesystem::path(std::u8string(valid.begin(), valid.end()));
  }
}

}  // namespace bv::text

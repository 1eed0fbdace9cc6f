#include "text/path_text.hpp"

namespace bv::text {

// char8_t, new in C++20, is a type of its own: std::string and
// std::u8string hold the same bytes but do not convert into each other.

std::string utf8_of(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

std::filesystem::path path_of_utf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace bv::text

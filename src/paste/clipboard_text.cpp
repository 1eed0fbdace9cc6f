/*
 * Removes NULs from text bound for the clipboard, and compares text read back with line ends
 * unified on both sides, so neither change counts as foreign text.
 */
#include "paste/clipboard_text.hpp"

#include <algorithm>

namespace bv::paste {

namespace {

std::string with_unix_line_ends(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    // Skips the second half of a pair: "a\r\nb" becomes "a\nb", while "\n\r" stays two line ends.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

}  // namespace

std::string clipboard_form(std::string_view text) {
  std::string out(text);
  out.erase(std::remove(out.begin(), out.end(), '\0'), out.end());
  return out;
}

bool reads_back_as(std::string_view read, std::string_view written) {
  if (read == written) return true;
  return with_unix_line_ends(read) == with_unix_line_ends(written);
}

}  // namespace bv::paste

#include "http/body_text.hpp"

#include <cstdint>

namespace bv::http {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// How many bytes of a well-formed sequence start at bytes[at]; 0 when none
// does. `valid_prefix` is then the length of the longest start of one
// (at least 1), which is replaced as a whole.
std::size_t sequence_length(std::string_view bytes, std::size_t at, std::size_t& valid_prefix) {
  auto byte = [&](std::size_t i) -> std::uint8_t {
    return i < bytes.size() ? static_cast<std::uint8_t>(bytes[i]) : 0;
  };
  const std::uint8_t lead = byte(at);
  valid_prefix = 1;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t b = byte(at + i);
    const bool fits =
        at + i < bytes.size() && (i == 1 ? (b >= low && b <= high) : (b >= 0x80 && b <= 0xBF));
    if (!fits) return 0;
    valid_prefix = i + 1;
  }
  return length;
}

}  // namespace

std::string body_text(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t prefix = 1;
    const std::size_t length = sequence_length(bytes, at, prefix);
    if (length == 0) {
      text += replacement;
      at += prefix;
    } else {
      text.append(bytes.substr(at, length));
      at += length;
    }
  }
  return text;
}

}  // namespace bv::http

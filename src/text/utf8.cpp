// Hand-written because the packaged choices are a toolkit (GLib) or ICU,
// neither of which belongs in the core's logic for three small functions.
#include "text/utf8.hpp"

#include <cstdint>

namespace bv::text {

namespace {

struct Step {
  bool valid;
  std::size_t length;  // bytes taken: the sequence, or its maximal ill-formed subpart
};

// The accepted range of the second byte depends on the lead byte; that is
// where overlong forms, surrogates and values past U+10FFFF are refused.
struct Lead {
  std::size_t length;
  std::uint8_t second_low;
  std::uint8_t second_high;
};

Lead lead_of(std::uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

Step step_at(std::string_view s, std::size_t pos) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  std::uint8_t first = byte(pos);
  if (first < 0x80) return {true, 1};
  Lead lead = lead_of(first);
  if (lead.length == 0) return {false, 1};
  std::size_t taken = 1;
  for (; taken < lead.length; ++taken) {
    if (pos + taken >= s.size()) return {false, taken};
    std::uint8_t b = byte(pos + taken);
    bool ok =
        taken == 1 ? (b >= lead.second_low && b <= lead.second_high) : (b >= 0x80 && b <= 0xBF);
    if (!ok) return {false, taken};
  }
  return {true, lead.length};
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t pos = 0; pos < bytes.size();) {
    Step step = step_at(bytes, pos);
    if (!step.valid) return false;
    pos += step.length;
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    Step step = step_at(bytes, pos);
    if (step.valid) {
      out.append(bytes.substr(pos, step.length));
    } else {
      out.append("\xEF\xBF\xBD");
    }
    pos += step.length;
  }
  return out;
}

std::size_t utf16_length(std::string_view valid_utf8) {
  std::size_t units = 0;
  for (char c : valid_utf8) {
    auto b = static_cast<std::uint8_t>(c);
    if ((b & 0xC0) == 0x80) continue;  // continuation byte
    units += b >= 0xF0 ? 2 : 1;        // four-byte forms need a surrogate pair
  }
  return units;
}

std::string_view first_characters(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; n < count && at < text.size(); ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

}  // namespace bv::text

#include "text/json_surrogates.hpp"

#include <optional>

namespace bv::text {

namespace {

// Six characters of JSON text, as long as the escape it replaces, so the output never outgrows the
// reserved size.
constexpr std::string_view replacement = "\\ufffd";

std::optional<unsigned> hex_value(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

// The code unit of a "\uXXXX" escape starting at `at`, if there is one.
std::optional<unsigned> unit_at(std::string_view json, std::size_t at) {
  // The length test comes first because the caller also asks about the position after an escape,
  // which may be the end of the text.
  if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u') return std::nullopt;
  unsigned unit = 0;
  for (std::size_t i = at + 2; i < at + 6; ++i) {
    auto digit = hex_value(json[i]);
    if (!digit) return std::nullopt;
    unit = unit * 16 + *digit;
  }
  return unit;
}

bool is_high(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string with_lone_surrogates_replaced(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  bool in_string = false;
  for (std::size_t i = 0; i < json.size();) {
    const char c = json[i];
    if (!in_string || c != '\\') {
      if (c == '"') in_string = !in_string;
      out += c;
      ++i;
      continue;
    }
    auto unit = unit_at(json, i);
    if (!unit) {
      // Any other escape, copied whole so that "\\" or "\"" is not misread.
      out.append(json.substr(i, 2));
      i += 2;
      continue;
    }
    if (is_high(*unit)) {
      auto next = unit_at(json, i + 6);
      if (next && is_low(*next)) {
        out.append(json.substr(i, 12));
        i += 12;
        continue;
      }
    }
    out.append(is_high(*unit) || is_low(*unit) ? replacement : json.substr(i, 6));
    i += 6;
  }
  return out;
}

}  // namespace bv::text

// libFuzzer target: any bytes as a hotkey combination's text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hotkey/combo.hpp"
#include "text/utf8.hpp"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

std::string ascii_upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

bool same(const bv::Result<bv::hotkey::Combo>& a, const bv::Result<bv::hotkey::Combo>& b) {
  if (a.ok() != b.ok()) return false;
  return a ? *a == *b : a.message() == b.message();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bv::hotkey;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto combo = parse_combo(text);
  // Letter case never matters, and a leading plus sign is an empty piece.
  const auto upper = parse_combo(ascii_upper(text));
  check(combo.ok() == upper.ok() && (!combo || *combo == *upper));
  check(same(combo, parse_combo("+" + text)));
  // The message quotes a piece of the page's text, and stays text.
  if (!combo && bv::text::is_valid_utf8(text)) check(bv::text::is_valid_utf8(combo.message()));
  return 0;
}

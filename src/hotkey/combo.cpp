/*
 * Turns hotkey text into a set of modifiers and at most one main key. The text is split and
 * trimmed by pieces_of; each piece is then tried as a modifier in lower case and, failing that, as
 * a key in upper case through key_by_name. The first unknown piece fails the whole parse. The
 * lookups compare exactly, so case must be folded before they are called.
 */
#include "hotkey/combo.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace bv::hotkey {

namespace vk = platform::vk;
using platform::VirtualKey;

namespace {

// Unicode white space in UTF-8, so that blanks of any kind around the plus
// signs are harmless (a no-break space pasted from a web page, say).
constexpr std::array<std::string_view, 25> white_space = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

// Removes at most one white-space character, matched as a whole UTF-8 sequence, from the chosen
// end. No table entry is empty, so a true result has shortened the view and the loops in trim must
// end.
bool strip_one(std::string_view& s, bool front) {
  for (std::string_view w : white_space) {
    if (front ? s.starts_with(w) : s.ends_with(w)) {
      front ? s.remove_prefix(w.size()) : s.remove_suffix(w.size());
      return true;
    }
  }
  return false;
}

std::string_view trim(std::string_view s) {
  while (strip_one(s, true)) {
  }
  while (strip_one(s, false)) {
  }
  return s;
}

// Changes ASCII letters only, whatever the locale; the bytes of multi-byte UTF-8 characters pass
// through untouched.
std::string with_case(std::string_view s, bool upper) {
  std::string out(s);
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Adds the modifier a lower-case piece names; false when it names none.
bool add_modifier(std::string_view piece, platform::Modifiers& m) {
  // The assignment itself yields true, so one expression sets the flag and reports the match.
  // Naming a modifier twice is harmless.
  if (piece == "ctrl" || piece == "control") return m.ctrl = true;
  if (piece == "shift") return m.shift = true;
  if (piece == "alt" || piece == "option") return m.alt = true;
  if (piece == "meta" || piece == "super" || piece == "win" || piece == "cmd" ||
      piece == "command") {
    return m.win = true;
  }
  return false;
}

// "F1".."F24" without leading zeros.
std::optional<VirtualKey> function_key(std::string_view name) {
  // The length limit keeps the number to two digits, and refusing '0' in second place rules out
  // "F0" and "F01".
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F' || name[1] == '0') return std::nullopt;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1 || n > 24) return std::nullopt;
  // Relies on consecutive codes: "F13" gives n = 13 and so vk::f1 + 12.
  return static_cast<VirtualKey>(vk::f1 + n - 1);
}

// Several names may share one code. Entries must be in upper case, as key_by_name compares them
// with upper-case text. "NUM+" can only match because pieces_of keeps its plus sign.
constexpr std::pair<std::string_view, VirtualKey> named_keys[] = {
    {"SPACE", vk::space},
    {"ENTER", vk::enter},
    {"RETURN", vk::enter},
    {"TAB", vk::tab},
    {"ESC", vk::escape},
    {"ESCAPE", vk::escape},
    {"BACKSPACE", vk::backspace},
    {"DEL", vk::del},
    {"DELETE", vk::del},
    {"INS", vk::insert},
    {"INSERT", vk::insert},
    {"HOME", vk::home},
    {"END", vk::end},
    {"PGUP", vk::page_up},
    {"PAGEUP", vk::page_up},
    {"PGDN", vk::page_down},
    {"PAGEDOWN", vk::page_down},
    {"UP", vk::up},
    {"ARROWUP", vk::up},
    {"DOWN", vk::down},
    {"ARROWDOWN", vk::down},
    {"LEFT", vk::left},
    {"ARROWLEFT", vk::left},
    {"RIGHT", vk::right},
    {"ARROWRIGHT", vk::right},
    {"NUM-", vk::numpad_subtract},
    {"NUM*", vk::numpad_multiply},
    {"NUM/", vk::numpad_divide},
    {"NUM.", vk::numpad_decimal},
    {"NUM+", vk::numpad_add},
    {"-", vk::minus},
    {"MINUS", vk::minus},
    {"=", vk::equal},
    {"EQUAL", vk::equal},
    {"[", vk::bracket_left},
    {"BRACKETLEFT", vk::bracket_left},
    {"]", vk::bracket_right},
    {"BRACKETRIGHT", vk::bracket_right},
    {"\\", vk::backslash},
    {"BACKSLASH", vk::backslash},
    {";", vk::semicolon},
    {"SEMICOLON", vk::semicolon},
    {"'", vk::quote},
    {"QUOTE", vk::quote},
    {"`", vk::backquote},
    {"BACKQUOTE", vk::backquote},
    {",", vk::comma},
    {"COMMA", vk::comma},
    {".", vk::period},
    {"PERIOD", vk::period},
    {"/", vk::slash},
    {"SLASH", vk::slash},
};

// The text split on "+" and trimmed, empty pieces dropped. The page writes
// the keypad plus key as "Num+", whose own plus sign would otherwise split
// it into "Num" and nothing: a "num" piece followed by an empty one is that
// key. "Num" followed by anything else stays an unknown key.
std::vector<std::string> pieces_of(std::string_view text) {
  std::vector<std::string_view> raw;
  for (std::size_t start = 0;;) {
    std::size_t plus = text.find('+', start);
    // After the last plus sign `plus` is npos, and npos - start is still at least the length left,
    // so substr takes the whole rest. Empty pieces are kept at this stage because the keypad check
    // below needs them.
    raw.push_back(trim(text.substr(start, plus - start)));
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i].empty()) continue;
    // "Ctrl+Num+" splits into "Ctrl", "Num" and "", which become "Ctrl" and "num+". In "Num+A" the
    // next piece is not empty, so "Num" goes on alone and fails later as an unknown key.
    if (with_case(raw[i], false) == "num" && i + 1 < raw.size() && raw[i + 1].empty()) {
      pieces.push_back("num+");
      ++i;
      continue;
    }
    pieces.emplace_back(raw[i]);
  }
  return pieces;
}

}  // namespace

std::optional<VirtualKey> key_by_name(std::string_view name) {
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
    return static_cast<VirtualKey>(vk::a + (name[0] - 'A'));
  }
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    return static_cast<VirtualKey>(vk::digit0 + (name[0] - '0'));
  }
  // "NUM7" becomes vk::numpad0 + 7, while "NUM-" has the same length but no digit and falls
  // through to the table.
  if (name.size() == 4 && name.starts_with("NUM") && name[3] >= '0' && name[3] <= '9') {
    return static_cast<VirtualKey>(vk::numpad0 + (name[3] - '0'));
  }
  if (auto f = function_key(name)) return f;
  for (const auto& [key_name, key] : named_keys) {
    if (key_name == name) return key;
  }
  return std::nullopt;
}

Result<Combo> parse_combo(std::string_view text) {
  Combo combo;
  for (const std::string& piece : pieces_of(text)) {
    const std::string lower = with_case(piece, false);
    if (add_modifier(lower, combo.modifiers)) continue;
    auto key = key_by_name(with_case(piece, true));
    if (!key) return error("unknown key: " + lower);
    combo.key = key;
  }
  // Empty text, or nothing but plus signs, succeeds with neither modifiers nor key; callers have
  // to check for that.
  return combo;
}

}  // namespace bv::hotkey

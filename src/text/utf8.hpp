// UTF-8 checks and conversions the core needs where text crosses into or out
// of the program: files that must be valid text, paths that may not be, and
// secrets measured in UTF-16 code units.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bv::text {

// Well-formed UTF-8 by the Unicode rules: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The bytes with every ill-formed sequence replaced by U+FFFD (one per
// maximal ill-formed subpart, as Unicode recommends).
std::string to_valid_utf8(std::string_view bytes);

// The most of a text from outside (a reply, a parser's quote of it) that a
// failure message carries, in characters.
inline constexpr std::size_t quoted_characters = 500;

// The first `count` characters of valid UTF-8, never cutting one in two.
std::string_view first_characters(std::string_view text, std::size_t count);

// How many UTF-16 code units the text takes; the text must be valid UTF-8.
std::size_t utf16_length(std::string_view valid_utf8);

}  // namespace bv::text

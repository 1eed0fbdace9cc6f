// Text rules for inputs and for what services send back: white space is
// Unicode's, and lengths count characters, never bytes, so a cut never
// splits a UTF-8 sequence.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/utf8.hpp"

namespace bv::stt {

// Without leading and trailing white space (Unicode's White_Space set).
std::string_view trim_white_space(std::string_view text);

using text::first_characters;

}  // namespace bv::stt

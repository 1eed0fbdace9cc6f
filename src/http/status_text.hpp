// Status codes as people read them: "401 Unauthorized". libcurl gives only
// the number, and HTTP/2 replies carry no reason phrase at all, so the
// standard phrases live in a table of our own.
#pragma once

#include <string>
#include <string_view>

namespace bv::http {

// The standard reason phrase, or "<unknown status code>" for a code that
// has none.
std::string_view reason_phrase(int status);

// The three-digit code, a space and the reason phrase.
std::string status_text(int status);

}  // namespace bv::http

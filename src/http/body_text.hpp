// A reply's body as text. Services answer in UTF-8; whatever is not valid
// UTF-8 becomes U+FFFD, so that every text we pass on (into a message or
// the JSON parser) is valid.
#pragma once

#include <string>
#include <string_view>

namespace bv::http {

std::string body_text(std::string_view bytes);

}  // namespace bv::http

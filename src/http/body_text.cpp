/*
 * Makes reply bytes valid UTF-8 through the shared text helper.
 */
#include "http/body_text.hpp"

#include "text/utf8.hpp"

namespace bv::http {

std::string body_text(std::string_view bytes) { return text::to_valid_utf8(bytes); }

}  // namespace bv::http

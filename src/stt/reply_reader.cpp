#include "stt/reply_reader.hpp"

#include "http/body_text.hpp"
#include "http/status_text.hpp"
#include "stt/text.hpp"
#include "text/json_surrogates.hpp"

namespace bv::stt {

std::string reply_detail(std::string_view body_text, std::size_t characters,
                         std::string_view if_empty) {
  auto detail = first_characters(trim_white_space(body_text), characters);
  return std::string(detail.empty() ? if_empty : detail);
}

std::optional<std::string> json_parse_problem(const std::string& text, Json& parsed) {
  try {
    // A lone surrogate is one broken character, not a broken reply.
    parsed = Json::parse(text::with_lone_surrogates_replaced(text));
    return std::nullopt;
  } catch (const Json::exception& e) {
    // Drop the library's "[json.exception.parse_error.101] " tag; a number too
    // large for a double ("1e666") comes as out_of_range, not parse_error.
    std::string_view what = e.what();
    if (what.starts_with('[')) {
      if (auto end = what.find("] "); end != std::string_view::npos) what.remove_prefix(end + 2);
    }
    // The parser quotes what it read last, which may be most of the reply
    // and may end inside a character.
    return std::string(first_characters(text::to_valid_utf8(what), reply_detail_characters));
  }
}

Result<Json> read_reply(std::string_view label, const http::Response& response) {
  const std::string status = http::status_text(response.status);
  if (response.too_large) return error(std::string(label) + ": reply too large");
  if (response.body_error) {
    return error(std::string(label) + ": failed to read response body (HTTP " + status +
                 "): " + *response.body_error);
  }
  const std::string text = http::body_text(response.body);
  if (response.status < 200 || response.status > 299) {
    return error(std::string(label) + " error: HTTP " + status + " — " +
                 reply_detail(text, reply_detail_characters, "(empty response body)"));
  }
  Json parsed;
  if (auto problem = json_parse_problem(text, parsed)) {
    return error(std::string(label) + ": HTTP " + status + " but response was not valid JSON (" +
                 *problem +
                 "). Raw body: " + reply_detail(text, reply_detail_characters, "(empty)"));
  }
  return parsed;
}

}  // namespace bv::stt

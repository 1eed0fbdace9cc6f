// Reads a service's reply into JSON, or into the message that says what
// went wrong, led by the provider's label.
#pragma once

#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/result.hpp"
#include "http/client.hpp"
#include "text/utf8.hpp"

namespace bv::stt {

// Longest part of a reply's body that goes into a message, in characters.
inline constexpr std::size_t reply_detail_characters = text::quoted_characters;

// The body trimmed of surrounding white space and cut to `characters`;
// `if_empty` when nothing remains.
std::string reply_detail(std::string_view body_text, std::size_t characters,
                         std::string_view if_empty);

// Fails with "{label}: reply too large" past the client's bound,
// "{label}: failed to read response body (HTTP {status}): …",
// "{label} error: HTTP {status} — {detail}" for a status outside 2xx, or
// "{label}: HTTP {status} but response was not valid JSON (…). Raw body: …".
Result<Json> read_reply(std::string_view label, const http::Response& response);

// Why a text is not JSON, in the parser's words cut to
// reply_detail_characters; nullopt when it is JSON.
std::optional<std::string> json_parse_problem(const std::string& text, Json& parsed);

}  // namespace bv::stt

// One request on a freshly built client: calls share no client and no
// connection.
#pragma once

#include <chrono>
#include <string_view>

#include "base/result.hpp"
#include "http/client.hpp"

namespace bv::stt {

// The limit on one request to a speech service, connection to last byte.
inline constexpr std::chrono::seconds request_time_limit{120};
// Shortens it for requests to a loopback stand-in (http/time_limit.hpp).
inline constexpr const char* request_time_limit_variable = "BORVANTA_VOICE_REQUEST_TIME_LIMIT_MS";

// A client for one request to the speech service at `url`, bounded by the
// request time limit.
Result<http::Client> speech_service_client(std::string_view url);

// A client that cannot be built fails with the client's own text; a request
// that cannot be sent (or times out) fails with `failure_prefix` followed by
// the client's text.
Result<http::Response> send_fresh(const http::Request& request,
                                  std::string_view failure_prefix = {});

}  // namespace bv::stt

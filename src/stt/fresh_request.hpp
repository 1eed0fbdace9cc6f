// One request on a freshly built client: calls share no client and no
// connection.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "http/client.hpp"

namespace bv::stt {

// A client that cannot be built fails with the client's own text; a request
// that cannot be sent (or times out) fails with `failure_prefix` followed by
// the client's text.
Result<http::Response> send_fresh(const http::Request& request,
                                  std::string_view failure_prefix = {});

}  // namespace bv::stt

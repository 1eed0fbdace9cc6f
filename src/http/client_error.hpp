// The client's own error texts. Callers put them into the page's messages
// unchanged ("OpenAI: request failed: error sending request for url (…)"),
// so they are few, fixed and never name anything secret: the address shown
// has its password part removed, and keys only ever travel in headers.
#pragma once

#include <string>
#include <string_view>

namespace bv::http {

enum class ClientErrorKind {
  builder,   // the client or the request could not be put together
  request,   // not sent, no reply, or the time limit ran out before one
  redirect,  // a redirect could not be followed
  body,      // the reply's body could not be read whole
  decode,    // the body is not what the caller expected (e.g. not JSON)
};

// "error sending request", followed by " for url ({url})" when the address
// is known (not empty).
std::string client_error_text(ClientErrorKind kind, std::string_view url = {});

}  // namespace bv::http

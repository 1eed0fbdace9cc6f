// libcurl's global set-up, done once before the first handle or address is
// made. Where libcurl is loaded on first use (Linux: with its TLS, LDAP and
// SSH libraries it is some four MiB that most runs never touch), this loads
// it too; the error says why it could not.
#pragma once

#include "base/result.hpp"

namespace bv::platform {

Status ensure_curl_initialised();

}  // namespace bv::platform

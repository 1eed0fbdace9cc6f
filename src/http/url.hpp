// Addresses as requests use them. libcurl's own parser reads them, so what
// we check (scheme, host) is exactly what the transfer will connect to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bv::http {

struct Address {
  std::string url;     // normalised; what is requested
  std::string shown;   // the same without a password, for messages
  std::string scheme;  // "http" or "https"
  std::string host;    // lower case; an IPv6 host in brackets: "[::1]"
};

// Reads an absolute http or https address. Surrounding spaces and control
// characters are ignored; spaces and non-ASCII characters inside are
// percent-encoded, "%xx" escapes are kept. nullopt for anything else,
// other schemes included (a typed-in "file://" must never read a file).
std::optional<Address> parse_address(std::string_view text);

// True for an http or https address whose host is loopback: 127.0.0.0/8
// (in any of the forms the parser accepts), ::1 or localhost.
bool is_loopback_address(std::string_view text);

}  // namespace bv::http

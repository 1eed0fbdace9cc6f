// What libcurl does for the HTTP layer, behind an interface: the transfers
// and the address parser live in a module of their own (src/http/curl,
// platform/module.hpp), loaded the first time a request or an address needs
// them. With its TLS, LDAP and SSH libraries libcurl is some four MiB that
// most runs never touch.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "http/client.hpp"
#include "http/url.hpp"

namespace bv::http {

// One client's transfers, one at a time, over connections it may keep.
class Exchange {
 public:
  virtual ~Exchange() = default;
  virtual Result<Streamed> stream(const Request& request, BodySink& sink) = 0;
};

class Engine {
 public:
  virtual ~Engine() = default;
  // Fails with the client's "builder error" when libcurl gives no handle.
  virtual Result<std::unique_ptr<Exchange>> open(const ClientOptions& options) = 0;
  virtual std::optional<Address> parse_address(std::string_view text) = 0;
};

// The module's entry: makes the engine, which the caller owns.
inline constexpr const char* engine_entry = "borvanta_voice_http_engine";

// The engine, loaded on the first call; the error says why it could not be,
// and the next call tries again.
Result<Engine*> engine();

}  // namespace bv::http

// The HTTP module's entry: libcurl started once, for the whole run.
#include <memory>

#include "http/curl/curl.exchange.hpp"

namespace bv::http {

namespace {

class CurlEngine final : public Engine {
 public:
  Result<std::unique_ptr<Exchange>> open(const ClientOptions& options) override {
    return open_curl_exchange(options);
  }
  std::optional<Address> parse_address(std::string_view text) override {
    return curl_parse_address(text);
  }
};

}  // namespace

}  // namespace bv::http

// Null when libcurl cannot start; the caller owns the engine.
BV_MODULE_ENTRY bv::http::Engine* borvanta_voice_http_engine() {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return std::make_unique<bv::http::CurlEngine>().release();
}

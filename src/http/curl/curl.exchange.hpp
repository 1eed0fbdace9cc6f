// The engine's parts inside the HTTP module: one client's transfers on a
// libcurl handle, and libcurl's own address parser.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "http/curl/curl.handles.hpp"
#include "http/engine.hpp"

namespace bv::http {

class CurlExchange final : public Exchange {
 public:
  explicit CurlExchange(detail::EasyHandle handle) : handle_(std::move(handle)) {}
  Result<Streamed> stream(const Request& request, BodySink& sink) override;

 private:
  detail::EasyHandle handle_;
};

// A handle set up with the options; libcurl must have been started.
Result<std::unique_ptr<Exchange>> open_curl_exchange(const ClientOptions& options);

std::optional<Address> curl_parse_address(std::string_view text);

}  // namespace bv::http

/*
 * Opens an exchange through the engine and hands each request to it. Reading a reply whole is the
 * streaming path with a sink that appends to the response's string, so both share one route and
 * only the size bound is added here.
 */
#include "http/client.hpp"

#include <algorithm>

#include "http/engine.hpp"

namespace bv::http {

namespace {

// Holds the body up to a bound; past it, the transfer stops.
class StringSink final : public BodySink {
 public:
  explicit StringSink(std::string& out) : out_(out) {}
  bool begin(int, std::optional<std::uint64_t> length) override {
    constexpr std::uint64_t most_reserved = 16u << 20;  // the header is only a claim
    if (length && *length > largest_reply_body) return overflow();
    // An announced 64 MiB passes the check but reserves 16 MiB; the string grows further only as
    // bytes arrive.
    if (length) out_.reserve(static_cast<std::size_t>(std::min(*length, most_reserved)));
    return true;
  }
  bool write(std::string_view chunk) override {
    // The subtraction cannot wrap, because out_ never grows past the bound.
    if (chunk.size() > largest_reply_body - out_.size()) return overflow();
    out_.append(chunk);
    return true;
  }
  bool overflowed() const { return overflowed_; }

 private:
  bool overflow() {
    overflowed_ = true;
    out_.clear();
    // clear() keeps the capacity, so the memory is asked back separately.
    out_.shrink_to_fit();
    return false;
  }
  std::string& out_;
  bool overflowed_ = false;
};

}  // namespace

Result<Client> Client::build(const ClientOptions& options) {
  auto loaded = engine();
  if (!loaded) return loaded.error();
  auto exchange = (*loaded)->open(options);
  if (!exchange) return exchange.error();
  return Client(std::move(*exchange));
}

Client::Client(std::unique_ptr<Exchange> exchange) : exchange_(std::move(exchange)) {}
Client::Client(Client&&) noexcept = default;
Client& Client::operator=(Client&&) noexcept = default;
Client::~Client() = default;

Result<Response> Client::send(const Request& request) {
  Response response;
  StringSink sink(response.body);
  auto streamed = stream(request, sink);
  if (!streamed) return streamed.error();
  response.status = streamed->status;
  response.body_error = std::move(streamed->body_error);
  // A refusal by the sink comes after the final head, so it arrives here as a body error, not a
  // failed result.
  response.too_large = sink.overflowed();
  response.url = std::move(streamed->url);
  return response;
}

Result<Streamed> Client::stream(const Request& request, BodySink& sink) {
  return exchange_->stream(request, sink);
}

}  // namespace bv::http

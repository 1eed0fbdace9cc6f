// A small HTTP client on libcurl (through the engine, http/engine.hpp). A client is built for one
// request and bounds the whole exchange by a total time limit; TLS peers and host names are always
// verified. Failures are the client's fixed error texts (client_error.hpp), ready to be put into
// the page's messages.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.hpp"

namespace bv::http {

enum class Method { get, post };

struct Header {
  std::string name;
  std::string value;
};

// The first `size` bytes of an open file, read as they are sent so that a
// large file is never held whole. The file is read from its start.
struct FileBytes {
  std::shared_ptr<std::FILE> file;
  std::uint64_t size = 0;
};

// One part of a multipart/form-data body.
struct FormPart {
  std::string name;
  std::string data;
  std::optional<std::string> file_name;
  std::optional<std::string> content_type;
  // When set, the part's bytes come from here instead of `data`.
  std::optional<FileBytes> file = std::nullopt;
};

struct NoBody {};
// Bytes sent as they are; their content type, if any, is one of the
// request's headers (the client adds none of its own).
struct RawBody {
  std::string bytes;
};
// The same, from a file.
struct FileBody {
  FileBytes bytes;
};
// Bytes made as they are sent, for a body too large to hold whole.
class BodySource {
 public:
  virtual ~BodySource() = default;
  // How many bytes read() makes in all.
  virtual std::uint64_t size() const = 0;
  // The next bytes, up to `room` of them into `into`; 0 at the end; nullopt
  // when they cannot be made.
  virtual std::optional<std::size_t> read(char* into, std::size_t room) = 0;
  // Makes read() start again from the first byte.
  virtual bool rewind() = 0;
};
struct SourceBody {
  std::shared_ptr<BodySource> source;
};
struct FormBody {
  std::vector<FormPart> parts;
};
using Body = std::variant<NoBody, RawBody, FileBody, SourceBody, FormBody>;

struct Request {
  Method method = Method::get;
  std::string url;
  std::vector<Header> headers;
  Body body;
};

// The most of a reply's body that is read whole; a service that sends more
// (or says it will) is cut off, so a broken or hostile one cannot make the
// program grow without bound. Downloads stream and have no such bound.
inline constexpr std::size_t largest_reply_body = std::size_t{64} << 20;

// A reply read whole.
struct Response {
  int status = 0;
  std::string body;  // bytes; body_text() turns them into text
  // Set when the head arrived but the body could not be read whole.
  std::optional<std::string> body_error;
  // The body was (or was said to be) larger than largest_reply_body and
  // was not read; body_error is set too.
  bool too_large = false;
  std::string url;  // the address as shown in messages
};

// Takes a reply's body as it arrives: for downloads too large to hold.
class BodySink {
 public:
  virtual ~BodySink() = default;
  // The final reply's head; false stops the transfer.
  virtual bool begin(int status, std::optional<std::uint64_t> content_length) = 0;
  // A piece of the body; false stops the transfer.
  virtual bool write(std::string_view chunk) = 0;
};

struct Streamed {
  int status = 0;
  std::optional<std::string> body_error;  // as in Response
  std::string url;
};

struct ClientOptions {
  // For the whole exchange, connection to last byte; nullopt: no limit.
  std::optional<std::chrono::milliseconds> total_timeout = std::chrono::seconds(120);
  // Downloads of many megabytes: a receive buffer of 512 KiB instead of
  // libcurl's 16 KiB, so the body arrives in a few large writes.
  bool large_transfer = false;
};

class Exchange;

class Client {
 public:
  // Fails with "builder error" when libcurl cannot give a handle, or with
  // the reason when it cannot be loaded.
  static Result<Client> build(const ClientOptions& options = {});
  Client(Client&&) noexcept;
  Client& operator=(Client&&) noexcept;
  ~Client();

  // Sends the request and reads the reply whole, up to largest_reply_body.
  // Fails (with the client's
  // error text) only when no reply arrived: a reply with any status is a
  // Response.
  Result<Response> send(const Request& request);

  // The same, handing the body to `sink` as it arrives.
  Result<Streamed> stream(const Request& request, BodySink& sink);

 private:
  explicit Client(std::unique_ptr<Exchange> exchange);
  std::unique_ptr<Exchange> exchange_;
};

}  // namespace bv::http

#include "http/curl/curl.exchange.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "http/client_error.hpp"

namespace bv::http {

namespace {

using detail::HeaderList;

// libcurl's largest receive buffer before version 7.88.
constexpr long large_transfer_buffer = 512L * 1024;
using detail::MimeHandle;

// Header values go out as given; a line break or other control character
// could smuggle in a header of its own, so such a value is refused.
bool is_valid_header_value(std::string_view value) {
  return std::none_of(value.begin(), value.end(), [](char c) {
    auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t') || b == 0x7F;
  });
}

bool is_valid_header_name(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("!#$%&'*+-.^_`|~", c);
  });
}

bool has_header(const Request& request, std::string_view name) {
  return std::any_of(request.headers.begin(), request.headers.end(), [&](const Header& h) {
    return h.name.size() == name.size() &&
           std::equal(h.name.begin(), h.name.end(), name.begin(), [](char a, char b) {
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  });
}

bool append(HeaderList& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (!grown) return false;
  (void)list.release();  // the same list, or a new one when it was empty
  list.reset(grown);
  return true;
}

// libcurl adds headers of its own; the ones we do not want are switched off
// with an empty value ("Name:"), and an empty value is sent as "Name;".
std::optional<HeaderList> header_list(const Request& request) {
  HeaderList list;
  for (const auto& h : request.headers) {
    if (!append(list, h.value.empty() ? h.name + ";" : h.name + ": " + h.value)) return {};
  }
  // No "Expect: 100-continue" round trip before a large body.
  if (!append(list, "Expect:")) return {};
  // A plain body carries only the content type the caller gave.
  if (request.method == Method::post && !std::holds_alternative<FormBody>(request.body) &&
      !has_header(request, "Content-Type") && !append(list, "Content-Type:")) {
    return {};
  }
  return list;
}

// A part's bytes are read from the request in place, never copied.
struct PartReader {
  std::string_view data;
  std::size_t at = 0;

  static std::size_t read(char* buffer, std::size_t size, std::size_t items, void* self) {
    auto* r = static_cast<PartReader*>(self);
    const std::size_t n = std::min(size * items, r->data.size() - r->at);
    std::memcpy(buffer, r->data.data() + r->at, n);
    r->at += n;
    return n;
  }
  static int seek(void* self, curl_off_t offset, int origin) {
    auto* r = static_cast<PartReader*>(self);
    if (origin != SEEK_SET || offset < 0 || static_cast<std::size_t>(offset) > r->data.size()) {
      return CURL_SEEKFUNC_FAIL;
    }
    r->at = static_cast<std::size_t>(offset);
    return CURL_SEEKFUNC_OK;
  }
};

// A file's bytes are read as libcurl sends them, from the file's start
// again when a redirect sends the body once more.
struct FileReader {
  FileBytes bytes;

  static std::size_t read(char* buffer, std::size_t size, std::size_t items, void* self) {
    auto* r = static_cast<FileReader*>(self);
    const std::size_t n = std::fread(buffer, 1, size * items, r->bytes.file.get());
    // A file that shrank or could not be read ends the transfer short of
    // the length it announced, and libcurl fails it.
    if (n == 0 && std::ferror(r->bytes.file.get())) return CURL_READFUNC_ABORT;
    return n;
  }
  static int seek(void* self, curl_off_t offset, int origin) {
    auto* r = static_cast<FileReader*>(self);
    if (origin != SEEK_SET || offset != 0) return CURL_SEEKFUNC_CANTSEEK;
    return std::fseek(r->bytes.file.get(), 0, SEEK_SET) == 0 ? CURL_SEEKFUNC_OK
                                                             : CURL_SEEKFUNC_FAIL;
  }
  bool rewind() { return std::fseek(bytes.file.get(), 0, SEEK_SET) == 0; }
};

// A file as a body source.
class FileSource final : public BodySource {
 public:
  explicit FileSource(FileBytes bytes) : reader_{std::move(bytes)} {}
  std::uint64_t size() const override { return reader_.bytes.size; }
  std::optional<std::size_t> read(char* into, std::size_t room) override {
    const std::size_t n = FileReader::read(into, 1, room, &reader_);
    if (n == CURL_READFUNC_ABORT) return std::nullopt;
    return n;
  }
  bool rewind() override { return reader_.rewind(); }

 private:
  FileReader reader_;
};

// libcurl's side of a body source.
struct SourceReader {
  static std::size_t read(char* buffer, std::size_t size, std::size_t items, void* self) {
    auto made = static_cast<BodySource*>(self)->read(buffer, size * items);
    return made ? *made : CURL_READFUNC_ABORT;
  }
  static int seek(void* self, curl_off_t offset, int origin) {
    if (origin != SEEK_SET || offset != 0) return CURL_SEEKFUNC_CANTSEEK;
    return static_cast<BodySource*>(self)->rewind() ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
  }
};

struct Form {
  MimeHandle mime;
  std::vector<PartReader> readers;  // sized once: the parts point into them
  std::vector<FileReader> file_readers;
};

bool set_part_data(curl_mimepart* p, const FormPart& part, Form& form) {
  if (part.file) {
    auto& reader = form.file_readers.emplace_back(FileReader{*part.file});
    return reader.rewind() &&
           curl_mime_data_cb(p, static_cast<curl_off_t>(part.file->size), &FileReader::read,
                             &FileReader::seek, nullptr, &reader) == CURLE_OK;
  }
  auto& reader = form.readers.emplace_back(PartReader{part.data});
  return curl_mime_data_cb(p, static_cast<curl_off_t>(part.data.size()), &PartReader::read,
                           &PartReader::seek, nullptr, &reader) == CURLE_OK;
}

std::optional<Form> build_form(CURL* curl, const FormBody& body) {
  Form form{MimeHandle(curl_mime_init(curl)), {}, {}};
  if (!form.mime) return {};
  form.readers.reserve(body.parts.size());
  form.file_readers.reserve(body.parts.size());
  for (const auto& part : body.parts) {
    curl_mimepart* p = curl_mime_addpart(form.mime.get());
    if (!p || curl_mime_name(p, part.name.c_str()) != CURLE_OK || !set_part_data(p, part, form)) {
      return {};
    }
    if (part.file_name && curl_mime_filename(p, part.file_name->c_str()) != CURLE_OK) return {};
    if (part.content_type && curl_mime_type(p, part.content_type->c_str()) != CURLE_OK) return {};
  }
  return form;
}

// Follows the replies of one transfer: only the final reply's head and
// body reach the sink (not 1xx, not a redirect that is being followed).
struct Transfer {
  CURL* curl;
  BodySink& sink;
  bool in_final_reply = false;
  bool location_seen = false;
  int status = 0;

  static std::size_t on_header(char* data, std::size_t size, std::size_t items, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const std::string_view line(data, size * items);
    if (line.starts_with("HTTP/")) {
      t->location_seen = false;
    } else if (line.size() > 9 && curl_strnequal(line.data(), "location:", 9)) {
      t->location_seen = true;
    } else if (line == "\r\n" || line == "\n") {
      long code = 0;
      curl_easy_getinfo(t->curl, CURLINFO_RESPONSE_CODE, &code);
      const bool followed = code >= 300 && code < 400 && code != 304 && t->location_seen;
      if (code >= 200 && !followed) {
        t->in_final_reply = true;
        t->status = static_cast<int>(code);
        curl_off_t length = -1;
        curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        std::optional<std::uint64_t> known;
        if (length >= 0) known = static_cast<std::uint64_t>(length);
        if (!t->sink.begin(t->status, known)) return 0;
      }
    }
    return size * items;
  }

  static std::size_t on_body(char* data, std::size_t size, std::size_t items, void* self) {
    auto* t = static_cast<Transfer*>(self);
    if (!t->in_final_reply) return size * items;
    return t->sink.write(std::string_view(data, size * items)) ? size * items : 0;
  }
};

}  // namespace

namespace {

bool apply_source(CURL* c, BodySource& source) {
  return source.rewind() && curl_easy_setopt(c, CURLOPT_POST, 1L) == CURLE_OK &&
         curl_easy_setopt(c, CURLOPT_POSTFIELDS, nullptr) == CURLE_OK &&
         curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(source.size())) ==
             CURLE_OK &&
         curl_easy_setopt(c, CURLOPT_READFUNCTION, &SourceReader::read) == CURLE_OK &&
         curl_easy_setopt(c, CURLOPT_READDATA, &source) == CURLE_OK &&
         curl_easy_setopt(c, CURLOPT_SEEKFUNCTION, &SourceReader::seek) == CURLE_OK &&
         curl_easy_setopt(c, CURLOPT_SEEKDATA, &source) == CURLE_OK;
}

// Puts the request's method and body on the handle; a form is built into
// `form` and a file's source into `source`, which must outlive the transfer.
bool apply_body(CURL* c, const Request& request, std::optional<Form>& form,
                std::shared_ptr<BodySource>& source) {
  if (request.method == Method::get) return curl_easy_setopt(c, CURLOPT_HTTPGET, 1L) == CURLE_OK;
  if (const auto* from_file = std::get_if<FileBody>(&request.body)) {
    source = std::make_shared<FileSource>(from_file->bytes);
    return apply_source(c, *source);
  }
  if (const auto* made = std::get_if<SourceBody>(&request.body)) {
    source = made->source;
    return source && apply_source(c, *source);
  }
  if (const auto* raw = std::get_if<RawBody>(&request.body)) {
    return curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE,
                            static_cast<curl_off_t>(raw->bytes.size())) == CURLE_OK &&
           curl_easy_setopt(c, CURLOPT_POSTFIELDS, raw->bytes.data()) == CURLE_OK;
  }
  if (const auto* parts = std::get_if<FormBody>(&request.body)) {
    form = build_form(c, *parts);
    return form && curl_easy_setopt(c, CURLOPT_MIMEPOST, form->mime.get()) == CURLE_OK;
  }
  return curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0}) == CURLE_OK &&
         curl_easy_setopt(c, CURLOPT_POSTFIELDS, "") == CURLE_OK;
}

// The handle outlives one request: it must not keep pointers into that
// request's header list, form or body.
struct RequestScope {
  CURL* c;
  ~RequestScope() {
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, nullptr);
    curl_easy_setopt(c, CURLOPT_READDATA, nullptr);
    curl_easy_setopt(c, CURLOPT_SEEKDATA, nullptr);
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
};

}  // namespace

Result<Streamed> CurlExchange::stream(const Request& request, BodySink& sink) {
  auto address = curl_parse_address(request.url);
  if (!address) return error(client_error_text(ClientErrorKind::builder));
  const std::string& shown = address->shown;
  auto builder_error = [&] { return error(client_error_text(ClientErrorKind::builder, shown)); };
  for (const auto& h : request.headers) {
    if (!is_valid_header_name(h.name) || !is_valid_header_value(h.value)) return builder_error();
  }
  auto headers = header_list(request);
  if (!headers) return builder_error();

  CURL* c = handle_.get();
  Transfer transfer{c, sink};
  std::optional<Form> form;
  std::shared_ptr<BodySource> source;
  const RequestScope scope{c};
  const bool ok = curl_easy_setopt(c, CURLOPT_URL, address->url.c_str()) == CURLE_OK &&
                  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers->get()) == CURLE_OK &&
                  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Transfer::on_header) == CURLE_OK &&
                  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer) == CURLE_OK &&
                  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Transfer::on_body) == CURLE_OK &&
                  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer) == CURLE_OK &&
                  apply_body(c, request, form, source);
  if (!ok) return builder_error();

  const CURLcode code = curl_easy_perform(c);
  if (code == CURLE_OK) return Streamed{transfer.status, std::nullopt, shown};
  if (transfer.in_final_reply) {
    return Streamed{transfer.status, client_error_text(ClientErrorKind::body, shown), shown};
  }
  // The address was checked above, so an address or scheme libcurl refuses
  // now came from a redirect.
  if (code == CURLE_TOO_MANY_REDIRECTS || code == CURLE_UNSUPPORTED_PROTOCOL ||
      (code == CURLE_URL_MALFORMAT && transfer.location_seen)) {
    return error(client_error_text(ClientErrorKind::redirect, shown));
  }
  if (code == CURLE_URL_MALFORMAT || code == CURLE_BAD_FUNCTION_ARGUMENT) return builder_error();
  return error(client_error_text(ClientErrorKind::request, shown));
}

Result<std::unique_ptr<Exchange>> open_curl_exchange(const ClientOptions& options) {
  detail::EasyHandle handle(curl_easy_init());
  if (!handle) return error(client_error_text(ClientErrorKind::builder));
  CURL* c = handle.get();
  bool ok = curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
  if (ok && options.total_timeout) {
    ok = curl_easy_setopt(c, CURLOPT_TIMEOUT_MS,
                          static_cast<long>(options.total_timeout->count())) == CURLE_OK;
  }
  if (ok && options.large_transfer) {
    ok = curl_easy_setopt(c, CURLOPT_BUFFERSIZE, large_transfer_buffer) == CURLE_OK;
  }
  if (!ok) return error(client_error_text(ClientErrorKind::builder));
  return std::unique_ptr<Exchange>(std::make_unique<CurlExchange>(std::move(handle)));
}

}  // namespace bv::http

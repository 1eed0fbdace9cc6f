// libcurl loaded on first use. The program is not linked with it: this file
// defines the libcurl functions the HTTP layer calls, and each one forwards
// to the library, which the first call loads. Until then no page of libcurl
// or of the libraries it needs is in memory.
//
// The type-checking macros of curl.h would turn the definitions below into
// calls; they still check every call made elsewhere.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>
#include <memory>
#include <string>

#include "platform/libcurl.hpp"
#include "platform/shared_library.hpp"

namespace bv::platform {

namespace {

// The soname of the libcurl the program was built against.
constexpr const char* curl_library_name = "libcurl.so.4";

struct CurlFunctions {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
  decltype(&::curl_mime_init) mime_init;
  decltype(&::curl_mime_free) mime_free;
  decltype(&::curl_mime_addpart) mime_addpart;
  decltype(&::curl_mime_name) mime_name;
  decltype(&::curl_mime_filename) mime_filename;
  decltype(&::curl_mime_type) mime_type;
  decltype(&::curl_mime_data_cb) mime_data_cb;
  decltype(&::curl_url) url;
  decltype(&::curl_url_set) url_set;
  decltype(&::curl_url_get) url_get;
  decltype(&::curl_url_cleanup) url_cleanup;
  decltype(&::curl_free) free;
  decltype(&::curl_strnequal) strnequal;
};

Result<CurlFunctions> resolve(const platform::SharedLibrary& lib) {
  CurlFunctions f{};
  std::string missing;
  platform::bind_function(lib, "curl_global_init", f.global_init, missing);
  platform::bind_function(lib, "curl_easy_strerror", f.easy_strerror, missing);
  platform::bind_function(lib, "curl_easy_init", f.easy_init, missing);
  platform::bind_function(lib, "curl_easy_setopt", f.easy_setopt, missing);
  platform::bind_function(lib, "curl_easy_getinfo", f.easy_getinfo, missing);
  platform::bind_function(lib, "curl_easy_perform", f.easy_perform, missing);
  platform::bind_function(lib, "curl_easy_cleanup", f.easy_cleanup, missing);
  platform::bind_function(lib, "curl_slist_append", f.slist_append, missing);
  platform::bind_function(lib, "curl_slist_free_all", f.slist_free_all, missing);
  platform::bind_function(lib, "curl_mime_init", f.mime_init, missing);
  platform::bind_function(lib, "curl_mime_free", f.mime_free, missing);
  platform::bind_function(lib, "curl_mime_addpart", f.mime_addpart, missing);
  platform::bind_function(lib, "curl_mime_name", f.mime_name, missing);
  platform::bind_function(lib, "curl_mime_filename", f.mime_filename, missing);
  platform::bind_function(lib, "curl_mime_type", f.mime_type, missing);
  platform::bind_function(lib, "curl_mime_data_cb", f.mime_data_cb, missing);
  platform::bind_function(lib, "curl_url", f.url, missing);
  platform::bind_function(lib, "curl_url_set", f.url_set, missing);
  platform::bind_function(lib, "curl_url_get", f.url_get, missing);
  platform::bind_function(lib, "curl_url_cleanup", f.url_cleanup, missing);
  platform::bind_function(lib, "curl_free", f.free, missing);
  platform::bind_function(lib, "curl_strnequal", f.strnequal, missing);
  if (!missing.empty()) return error(std::string(curl_library_name) + " has no " + missing);
  return f;
}

// Loaded and set up once, by whichever thread needs it first; kept for the
// life of the process.
Result<CurlFunctions> load() {
  auto library = platform::open_shared_library(curl_library_name);
  if (!library) return library.error();
  auto functions = resolve(**library);
  if (!functions) return functions.error();
  const CURLcode code = functions->global_init(CURL_GLOBAL_DEFAULT);
  if (code != CURLE_OK) {
    return error(std::string("libcurl could not start: ") + functions->easy_strerror(code));
  }
  return functions;
}

const Result<CurlFunctions>& loaded() {
  static const Result<CurlFunctions> functions = load();
  return functions;
}

// The functions, or nullptr when libcurl could not be loaded: the forwarding
// functions then fail the way libcurl's own do when out of memory.
const CurlFunctions* functions() {
  const auto& result = loaded();
  return result ? &*result : nullptr;
}

}  // namespace

Status ensure_curl_initialised() {
  const auto& result = loaded();
  if (!result) return result.error();
  return {};
}

}  // namespace bv::platform

using bv::platform::functions;

extern "C" {

CURL* curl_easy_init() {
  auto* f = functions();
  return f ? f->easy_init() : nullptr;
}

// One argument follows the option; its type is given by the option's range.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  auto* f = functions();
  if (!f) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, option);
  CURLcode code;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    code = f->easy_setopt(curl, option, va_arg(args, long));
  } else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB) {
    code = f->easy_setopt(curl, option, va_arg(args, curl_off_t));
  } else {
    // Objects, functions and blobs all travel as pointers.
    code = f->easy_setopt(curl, option, va_arg(args, void*));
  }
  va_end(args);
  return code;
}

// Every piece of information is written through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  auto* f = functions();
  if (!f) return CURLE_FAILED_INIT;
  va_list args;
  va_start(args, info);
  const CURLcode code = f->easy_getinfo(curl, info, va_arg(args, void*));
  va_end(args);
  return code;
}

CURLcode curl_easy_perform(CURL* curl) {
  auto* f = functions();
  return f ? f->easy_perform(curl) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* curl) {
  if (auto* f = functions()) f->easy_cleanup(curl);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
  auto* f = functions();
  return f ? f->slist_append(list, text) : nullptr;
}

void curl_slist_free_all(curl_slist* list) {
  if (auto* f = functions()) f->slist_free_all(list);
}

curl_mime* curl_mime_init(CURL* easy) {
  auto* f = functions();
  return f ? f->mime_init(easy) : nullptr;
}

void curl_mime_free(curl_mime* mime) {
  if (auto* f = functions()) f->mime_free(mime);
}

curl_mimepart* curl_mime_addpart(curl_mime* mime) {
  auto* f = functions();
  return f ? f->mime_addpart(mime) : nullptr;
}

CURLcode curl_mime_name(curl_mimepart* part, const char* name) {
  auto* f = functions();
  return f ? f->mime_name(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_filename(curl_mimepart* part, const char* name) {
  auto* f = functions();
  return f ? f->mime_filename(part, name) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
  auto* f = functions();
  return f ? f->mime_type(part, type) : CURLE_FAILED_INIT;
}

CURLcode curl_mime_data_cb(curl_mimepart* part, curl_off_t size, curl_read_callback read,
                           curl_seek_callback seek, curl_free_callback free_data, void* arg) {
  auto* f = functions();
  return f ? f->mime_data_cb(part, size, read, seek, free_data, arg) : CURLE_FAILED_INIT;
}

CURLU* curl_url() {
  auto* f = functions();
  return f ? f->url() : nullptr;
}

CURLUcode curl_url_set(CURLU* url, CURLUPart part, const char* content, unsigned int flags) {
  auto* f = functions();
  return f ? f->url_set(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

CURLUcode curl_url_get(CURLU* url, CURLUPart part, char** content, unsigned int flags) {
  auto* f = functions();
  return f ? f->url_get(url, part, content, flags) : CURLUE_OUT_OF_MEMORY;
}

void curl_url_cleanup(CURLU* url) {
  if (auto* f = functions()) f->url_cleanup(url);
}

void curl_free(void* p) {
  if (auto* f = functions()) f->free(p);
}

int curl_strnequal(const char* a, const char* b, size_t n) {
  auto* f = functions();
  return f ? f->strnequal(a, b, n) : 0;
}

}  // extern "C"

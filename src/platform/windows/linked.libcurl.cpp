// libcurl linked into the program: only its global set-up is left to do.
#include <curl/curl.h>

#include <mutex>
#include <string>

#include "platform/libcurl.hpp"

namespace bv::platform {

Status ensure_curl_initialised() {
  static std::once_flag once;
  static CURLcode code = CURLE_OK;
  std::call_once(once, [] { code = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (code != CURLE_OK)
    return error(std::string("libcurl could not start: ") + curl_easy_strerror(code));
  return {};
}

}  // namespace bv::platform

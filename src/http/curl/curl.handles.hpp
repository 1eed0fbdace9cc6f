// Owning handles for libcurl's C objects.
#pragma once

#include <curl/curl.h>

#include <memory>

namespace bv::http::detail {

// The pointer's type picks the overload, so one deleter serves all the handle types below and each
// object goes back through its own libcurl call. A HeaderList must own the list's head, since the
// call frees every node from there on.
struct CurlDeleter {
  void operator()(CURL* h) const { curl_easy_cleanup(h); }
  void operator()(curl_slist* h) const { curl_slist_free_all(h); }
  void operator()(curl_mime* h) const { curl_mime_free(h); }
  void operator()(CURLU* h) const { curl_url_cleanup(h); }
  void operator()(char* h) const { curl_free(h); }
};

using EasyHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, CurlDeleter>;
using MimeHandle = std::unique_ptr<curl_mime, CurlDeleter>;
using UrlHandle = std::unique_ptr<CURLU, CurlDeleter>;
using CurlText = std::unique_ptr<char, CurlDeleter>;

}  // namespace bv::http::detail

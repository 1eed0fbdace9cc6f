/*
 * Splits an address with libcurl's URL parser into a lower-case scheme and host, the full URL to
 * request, and a form without the password for messages. Text that does not parse, has no host or
 * is neither http nor https gives nullopt.
 */
#include <algorithm>
#include <cctype>

#include "http/curl/curl.exchange.hpp"

namespace bv::http {

namespace {

using detail::CurlText;
using detail::UrlHandle;

std::string_view strip_spaces_and_controls(std::string_view text) {
  // Where char is signed, UTF-8 bytes from 0x80 up would be negative and get stripped without the
  // cast.
  auto is_stripped = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  while (!text.empty() && is_stripped(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_stripped(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::string> get_part(CURLU* url, CURLUPart part) {
  char* raw = nullptr;
  if (curl_url_get(url, part, &raw, 0) != CURLUE_OK || !raw) return std::nullopt;
  CurlText owned(raw);
  return std::string(owned.get());
}

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<Address> curl_parse_address(std::string_view text) {
  UrlHandle url(curl_url());
  if (!url) return std::nullopt;
  const std::string input(strip_spaces_and_controls(text));
  // c_str() would end at an embedded NUL, and libcurl would parse only the text before it.
  if (input.find('\0') != std::string::npos) return std::nullopt;
  if (curl_url_set(url.get(), CURLUPART_URL, input.c_str(), CURLU_URLENCODE) != CURLUE_OK) {
    return std::nullopt;
  }
  Address address;
  auto scheme = get_part(url.get(), CURLUPART_SCHEME);
  auto host = get_part(url.get(), CURLUPART_HOST);
  auto full = get_part(url.get(), CURLUPART_URL);
  if (!scheme || !host || !full || host->empty()) return std::nullopt;
  address.scheme = lower(*scheme);
  if (address.scheme != "http" && address.scheme != "https") return std::nullopt;
  address.host = lower(*host);
  address.url = *full;
  // This changes the handle, so the full URL must be read first: user:pw@host is then shown as
  // user@host.
  if (curl_url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0) != CURLUE_OK) return std::nullopt;
  auto shown = get_part(url.get(), CURLUPART_URL);
  if (!shown) return std::nullopt;
  address.shown = *shown;
  return address;
}

}  // namespace bv::http

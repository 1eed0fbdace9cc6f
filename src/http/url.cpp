#include "http/url.hpp"

#include <algorithm>
#include <cctype>

#include "http/curl_handles.hpp"
#include "platform/libcurl.hpp"

namespace bv::http {

namespace {

using detail::CurlText;
using detail::UrlHandle;

std::string_view strip_spaces_and_controls(std::string_view text) {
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

// The parser has already turned every IPv4 form (127.1, 0x7f000001, …)
// into a dotted quad; anything else with digits and dots is a name.
bool is_loopback_ipv4(std::string_view host) {
  int octets[4];
  for (int i = 0; i < 4; ++i) {
    auto end = i < 3 ? host.find('.') : host.size();
    if (end == std::string_view::npos) return false;
    auto part = host.substr(0, end);
    if (part.empty() || part.size() > 3) return false;
    octets[i] = 0;
    for (char c : part) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      octets[i] = octets[i] * 10 + (c - '0');
    }
    if (octets[i] > 255) return false;
    host.remove_prefix(i < 3 ? end + 1 : end);
  }
  return octets[0] == 127;
}

}  // namespace

std::optional<Address> parse_address(std::string_view text) {
  // Without libcurl no address can be read; the request that follows says why.
  if (!platform::ensure_curl_initialised()) return std::nullopt;
  UrlHandle url(curl_url());
  if (!url) return std::nullopt;
  const std::string input(strip_spaces_and_controls(text));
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
  if (curl_url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0) != CURLUE_OK) return std::nullopt;
  auto shown = get_part(url.get(), CURLUPART_URL);
  if (!shown) return std::nullopt;
  address.shown = *shown;
  return address;
}

bool is_loopback_address(std::string_view text) {
  auto address = parse_address(text);
  if (!address) return false;
  return address->host == "localhost" || address->host == "[::1]" ||
         is_loopback_ipv4(address->host);
}

}  // namespace bv::http

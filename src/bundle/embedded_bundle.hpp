// The pages' files, kept brotli-compressed inside the executable and keyed
// by their path in the bundle ("/index.html", "/assets/…").
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bv::bundle {

struct CompressedFile {
  std::string_view path;
  const unsigned char* data;
  std::size_t size;
};

// Generated at build time from the page build's output.
std::span<const CompressedFile> compressed_files();

struct File {
  std::string mime_type;
  std::string bytes;
};

// Only paths of the bundle answer; "/" is the main page.
std::optional<File> read_file(std::string_view path);

std::string_view mime_type_for(std::string_view path);

// What the pages may load and where they may send things: their own files
// only (and images written into the page), no inline script or style, no
// connection, frame or form anywhere else. The bridge trusts whatever runs
// in a page, so nothing but the bundle may run there; workers too come only
// from the bundle (the text passes run in one, so that a slow pattern can be
// stopped).
inline constexpr std::string_view content_security_policy =
    "default-src 'self'; script-src 'self'; style-src 'self'; font-src 'self'; "
    "img-src 'self' data:; connect-src 'self'; worker-src 'self'; frame-src 'none'; "
    "child-src 'none'; "
    "object-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'";

}  // namespace bv::bundle

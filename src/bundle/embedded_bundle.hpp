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

}  // namespace bv::bundle

// libFuzzer target: any bytes as a release manifest and as a version.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/manifest.hpp"
#include "update/semver.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bv::update;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto release = parse_manifest(text, "linux-x86_64")) {
    // A manifest that reads has a version that reads, and compares equal to itself.
    auto version = parse_version(release->version);
    if (!version || compare_versions(*version, release->parsed_version) != 0) __builtin_trap();
  }
  if (auto version = parse_version(text)) {
    if (compare_versions(*version, *version) != 0) __builtin_trap();
  }
  return 0;
}

// The release manifest ("latest.json") the maker publishes:
//   {"version": "0.2.0", "notes": "…", "pub_date": "2026-…Z",
//    "platforms": {"linux-x86_64": {"url": "https://…", "signature": "…"}}}
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "update/semver.hpp"

namespace bv::update {

inline constexpr std::string_view invalid_manifest =
    "Could not fetch a valid release JSON from the remote";

struct Release {
  std::string version;  // as the manifest writes it
  Version parsed_version;
  std::optional<std::string> notes;
  std::string pub_date;
  // This platform's installer.
  std::string url;
  std::string signature;  // the minisign signature file, as text
};

// Reads the manifest's release for `platform`. Fails with `invalid_manifest`
// when the text is not a manifest, or with the missing platform's message.
Result<Release> parse_manifest(std::string_view json_text, std::string_view platform);

}  // namespace bv::update

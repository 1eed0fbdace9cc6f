// Release versions in semantic-version order: a manifest announces an
// update only when its version sorts after the running one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv::update {

struct Version {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  // The dot-separated identifiers after "-"; empty for a release.
  std::vector<std::string> pre_release;
  // After "+": kept for display, ignored by the order.
  std::string build;
};

// "MAJOR.MINOR.PATCH[-PRE][+BUILD]" with no leading zeros in numbers;
// nullopt for anything else.
std::optional<Version> parse_version(std::string_view text);

// Negative, zero or positive as `a` sorts before, with or after `b`.
int compare_versions(const Version& a, const Version& b);

}  // namespace bv::update

// The updater's settings as built into the program.
#pragma once

#include <string>
#include <vector>

namespace bv::update {

struct UpdaterConfig {
  std::vector<std::string> endpoints;  // the release manifest
  std::string public_key;              // minisign, Base64; empty in a build without one
};

}  // namespace bv::update

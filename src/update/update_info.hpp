// What `check_for_update` tells the page about a newer release.
#pragma once

#include <optional>
#include <string>

#include "base/json.hpp"

namespace bv::update {

struct UpdateInfo {
  std::string version;
  std::string current_version;
  std::optional<std::string> body;  // the release notes
};

// {"version", "current_version", "body"}; body null without notes.
inline Json update_info_json(const UpdateInfo& info) {
  return {{"version", info.version},
          {"current_version", info.current_version},
          {"body", info.body ? Json(*info.body) : Json(nullptr)}};
}

// A check's outcome: no update, or one.
using CheckOutcome = std::optional<UpdateInfo>;

}  // namespace bv::update

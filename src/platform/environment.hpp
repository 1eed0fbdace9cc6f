#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/result.hpp"

namespace bv::platform {

Status remove_environment_variable(const std::string& name);
std::optional<std::string> environment_variable(const std::string& name);

// The per-user folders the program keeps its files in. Resolved at each
// call, never cached: the user's environment may change between uses.
std::optional<std::filesystem::path> local_app_data_dir();
std::optional<std::filesystem::path> roaming_app_data_dir();

}  // namespace bv::platform

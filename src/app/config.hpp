// The configuration built into the executable: identity, both windows and
// the updater's settings. Nothing is read from a file or the command line.
#pragma once

#include <string>
#include <vector>

#include "base/result.hpp"
#include "platform/window_config.hpp"
#include "update/updater_config.hpp"

namespace bv {

using UpdaterConfig = update::UpdaterConfig;

struct AppConfig {
  std::vector<platform::WindowConfig> windows;
  UpdaterConfig updater;
};

Result<AppConfig> build_app_config();

}  // namespace bv

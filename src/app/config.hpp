// The configuration built into the executable: identity, both windows and
// the updater's settings. Nothing is read from a file; the
// command line only decides whether the main window shows at start.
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

// `main_hidden`: the main window is created hidden (a start at login, or a
// launch that starts the program only to dictate).
Result<AppConfig> build_app_config(bool main_hidden);

}  // namespace bv

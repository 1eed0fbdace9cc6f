// The configuration built into the executable: identity, both windows and
// the updater's settings. Nothing is read from a file or the command line.
#pragma once

#include <string>
#include <vector>

#include "base/result.hpp"
#include "bridge/window_labels.hpp"
#include "platform/window_config.hpp"

namespace bv {

struct UpdaterConfig {
  std::vector<std::string> endpoints;  // the release manifest
  std::string public_key;              // minisign, Base64
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<platform::WindowConfig> windows;
  UpdaterConfig updater;
};

inline constexpr std::string_view main_window_label = bridge::main_window;
inline constexpr std::string_view pill_window_label = bridge::pill_window;

Result<AppConfig> build_app_config();

}  // namespace bv

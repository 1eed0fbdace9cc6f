#include <cstdlib>

#include "platform/environment.hpp"

namespace bv::platform {

Status remove_environment_variable(const std::string& name) {
  if (unsetenv(name.c_str()) != 0) return error("could not remove " + name);
  return {};
}

std::optional<std::string> environment_variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

namespace {

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
std::optional<std::filesystem::path> xdg_data_home() {
  if (auto xdg = environment_variable("XDG_DATA_HOME"); xdg && !xdg->empty()) {
    std::filesystem::path p(*xdg);
    if (p.is_absolute()) return p;
  }
  auto home = environment_variable("HOME");
  if (!home || home->empty()) return std::nullopt;
  return std::filesystem::path(*home) / ".local" / "share";
}

}  // namespace

// Linux keeps no separate roaming folder: both live in the XDG data home.
std::optional<std::filesystem::path> local_app_data_dir() { return xdg_data_home(); }
std::optional<std::filesystem::path> roaming_app_data_dir() { return xdg_data_home(); }

}  // namespace bv::platform

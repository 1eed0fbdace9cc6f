/*
 * Builds each folder from a platform base directory and a fixed name. When the platform gives no
 * base the result is nullopt, and the paths are only composed here, not created.
 */
#include "appinfo/paths.hpp"

#include "appinfo/identity.hpp"
#include "platform/environment.hpp"

namespace bv::paths {

std::optional<std::filesystem::path> data_dir() {
  auto base = platform::local_app_data_dir();
  if (!base) return std::nullopt;
  return *base / identity::package_name;
}

std::optional<std::filesystem::path> app_data_dir() {
  auto base = platform::roaming_app_data_dir();
  if (!base) return std::nullopt;
  return *base / identity::identifier;
}

std::optional<std::filesystem::path> page_storage_dir() {
  auto base = app_data_dir();
  if (!base) return std::nullopt;
  return *base / "webview";
}

}  // namespace bv::paths

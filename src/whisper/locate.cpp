#include "whisper/locate.hpp"

#include "lib/paths.hpp"
#include "platform/environment.hpp"
#include "whisper/discovery.hpp"
#include "whisper/release.hpp"

namespace bv::whisper {

namespace fs = std::filesystem;

std::optional<fs::path> install_dir() {
  auto data = paths::data_dir();
  if (!data) return std::nullopt;
  return *data / "whisper";
}

std::optional<fs::path> find_whisper() {
  DiscoveryInputs inputs;
  inputs.path_variable = platform::environment_variable("PATH");
  inputs.pathext_variable = platform::environment_variable("PATHEXT");
  inputs.path_separator = this_platform().path_separator;
  inputs.install_dir = install_dir();
  inputs.is_file = [](const fs::path& p) {
    std::error_code ignored;
    return fs::is_regular_file(p, ignored);
  };
  return discover(inputs);
}

Json whisper_diagnostics() {
  Json out = {{"path", nullptr}, {"kind", nullptr}, {"install_dir", nullptr}};
  if (auto found = find_whisper()) {
    out["path"] = found->string();
    out["kind"] = std::string(launch_kind_name(launch_kind(found->string())));
  }
  if (auto dir = install_dir()) out["install_dir"] = dir->string();
  return out;
}

}  // namespace bv::whisper

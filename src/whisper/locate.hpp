// Discovery on this machine: the process's PATH and PATHEXT, and the
// install folder under the data folder. Nothing is kept between calls.
#pragma once

#include <filesystem>
#include <optional>

#include "base/json.hpp"

namespace bv::whisper {

// The data folder joined with "whisper"; nullopt when it cannot be resolved.
std::optional<std::filesystem::path> install_dir();

std::optional<std::filesystem::path> find_whisper();

// {path, kind, install_dir}, each a string or null; then where the engine
// in use came from (source: "path", "install_dir", "bundled" or null), the
// version of the engine shipped with the program (null when it is absent)
// and whether a release can be installed here (installable).
Json whisper_diagnostics();

}  // namespace bv::whisper

// Finding whisper.cpp's command-line program: on the PATH first (a native
// executable anywhere on it beats a wrapper script), then in our own install
// folder, and last the engine that ships with the program, so that a user's
// own engine always wins. The search is a pure function of its inputs so that the rules of
// every platform can be checked on any of them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv::whisper {

enum class LaunchKind { native, cmd_shim, ps_shim };

// From the end of the path, compared in lower case: ".cmd"/".bat" and ".ps1"
// are wrapper scripts; anything else (short paths too) is native.
LaunchKind launch_kind(std::string_view path);
// "Native", "CmdShim" or "PsShim".
std::string_view launch_kind_name(LaunchKind kind);

struct DiscoveryInputs {
  std::optional<std::string> path_variable;
  // Honoured when set: extensions also tried after a name without one.
  std::optional<std::string> pathext_variable;
  char path_separator = ':';
  std::optional<std::filesystem::path> install_dir;
  // Where the engine shipped with the program may be, in order; empty for a
  // build without one.
  std::vector<std::filesystem::path> bundled;
  // True for an existing regular file.
  std::function<bool(const std::filesystem::path&)> is_file;
};

// Which of the places the found executable came from.
enum class EngineSource { path, install_dir, bundled };
// "path", "install_dir" or "bundled".
std::string_view engine_source_name(EngineSource source);

struct FoundEngine {
  std::filesystem::path path;
  EngineSource source;
};

std::optional<FoundEngine> discover_engine(const DiscoveryInputs& inputs);
std::optional<std::filesystem::path> discover(const DiscoveryInputs& inputs);

}  // namespace bv::whisper

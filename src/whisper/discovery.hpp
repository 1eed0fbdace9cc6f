// Finding whisper.cpp's command-line program: on the PATH first (a native
// executable anywhere on it beats a wrapper script), then in our own install
// folder. The search is a pure function of its inputs so that the rules of
// every platform can be checked on any of them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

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
  // True for an existing regular file.
  std::function<bool(const std::filesystem::path&)> is_file;
};

std::optional<std::filesystem::path> discover(const DiscoveryInputs& inputs);

}  // namespace bv::whisper

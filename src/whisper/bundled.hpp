// The whisper.cpp engine that ships with the program: whisper-cli with its
// libraries in a folder of their own, beside the program in a build tree
// and in the program's library folder once installed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bv::whisper {

struct BundledLayout {
  // The engine folder's name beside the program in a build tree.
  std::string_view build_folder;
  // The installed engine folder, relative to the installed program's folder;
  // empty for a build that ships no engine.
  std::string_view installed_from_program;
  std::string_view executable;
};

// The places to look, in order: a build tree's first, then an installation's.
std::vector<std::filesystem::path> bundled_candidates(const std::filesystem::path& program_folder,
                                                      const BundledLayout& layout);

// This build's layout and the version of the engine it ships ("" for none).
BundledLayout this_build_layout();
std::string_view bundled_engine_version();

}  // namespace bv::whisper

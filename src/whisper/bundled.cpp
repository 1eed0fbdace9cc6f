#include "whisper/bundled.hpp"

#include "text/path_text.hpp"

// Set by cmake/WhisperEngine.cmake for a build that ships the engine.
#ifndef BORVANTA_VOICE_WHISPER_ENGINE_VERSION
#define BORVANTA_VOICE_WHISPER_ENGINE_VERSION ""
#endif
#ifndef BORVANTA_VOICE_WHISPER_ENGINE_DIR
#define BORVANTA_VOICE_WHISPER_ENGINE_DIR ""
#endif

namespace bv::whisper {

namespace fs = std::filesystem;

std::vector<fs::path> bundled_candidates(const fs::path& program_folder,
                                         const BundledLayout& layout) {
  if (layout.installed_from_program.empty()) return {};
  const fs::path executable = text::path_of_utf8(layout.executable);
  return {program_folder / text::path_of_utf8(layout.build_folder) / executable,
          (program_folder / text::path_of_utf8(layout.installed_from_program)).lexically_normal() /
              executable};
}

BundledLayout this_build_layout() {
  return {"whisper-engine", BORVANTA_VOICE_WHISPER_ENGINE_DIR, "whisper-cli"};
}

std::string_view bundled_engine_version() { return BORVANTA_VOICE_WHISPER_ENGINE_VERSION; }

}  // namespace bv::whisper

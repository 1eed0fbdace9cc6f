// Reads back a finished recording in the layout the recorder writes (the
// canonical 44-byte header, mono, 16-bit PCM), for the speech check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace bv::audio {

struct RecordedSamples {
  std::uint32_t sample_rate = 0;
  std::vector<std::int16_t> samples;
};

// nullopt for a file that cannot be read or is in another layout.
std::optional<RecordedSamples> read_recording(const std::filesystem::path& file);

}  // namespace bv::audio

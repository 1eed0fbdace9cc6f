/*
 * Loads a whole recording into memory, but only if its header has the one layout accepted here.
 * The header is checked first, then the rest of the file is decoded as little-endian 16-bit
 * samples.
 */
#include "audio/recording_reader.hpp"

#include <cstring>
#include <memory>

#include "platform/file_system.hpp"

namespace bv::audio {

namespace {

// Each byte is widened before its shift, so a top byte of 128 or more does not run into the sign
// bit of an int.
std::uint32_t u32_at(const unsigned char* b) {
  return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
         std::uint32_t(b[3]) << 24;
}
std::uint16_t u16_at(const unsigned char* b) { return std::uint16_t(b[0] | b[1] << 8); }

// The size fields at offsets 4 and 40 are not compared, so a header with unfilled sizes passes. A
// sample rate of 0 is refused.
bool is_recorder_layout(const unsigned char* h) {
  return std::memcmp(h, "RIFF", 4) == 0 && std::memcmp(h + 8, "WAVEfmt ", 8) == 0 &&
         u32_at(h + 16) == 16 && u16_at(h + 20) == 1 && u16_at(h + 22) == 1 &&
         u16_at(h + 34) == 16 && std::memcmp(h + 36, "data", 4) == 0 && u32_at(h + 24) > 0;
}

}  // namespace

std::optional<RecordedSamples> read_recording(const std::filesystem::path& file) {
  bool not_regular = false;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(platform::open_regular_file(file, not_regular),
                                                     &std::fclose);
  if (!in) return std::nullopt;
  unsigned char header[44];
  if (std::fread(header, 1, sizeof header, in.get()) != sizeof header) return std::nullopt;
  if (!is_recorder_layout(header)) return std::nullopt;

  RecordedSamples recording{u32_at(header + 24), {}};
  // The data size may still be 0 in a recording cut off by a crash: the
  // samples run to the end of the file either way.
  unsigned char block[8192];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, in.get())) > 0) {
    // The block size is even, so full reads never split a sample; an odd byte at the end of the
    // file is dropped.
    for (std::size_t i = 0; i + 1 < got; i += 2) {
      recording.samples.push_back(static_cast<std::int16_t>(u16_at(block + i)));
    }
  }
  return recording;
}

}  // namespace bv::audio

// Reads back a recording in the writer's layout: the two size fields of the
// 44-byte header and every whole 16-bit sample after it. Shorter input gives
// an empty Wav.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <vector>

namespace bv::testing {

struct Wav {
  std::uint32_t riff_size = 0, data_size = 0;
  std::vector<double> samples;  // the 16-bit samples, scaled to [-1, 1)
};

inline Wav read_wav_bytes(std::span<const unsigned char> b) {
  Wav wav;
  if (b.size() < 44) return wav;
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
  };
  wav.riff_size = u32(4);
  wav.data_size = u32(40);
  wav.samples.reserve((b.size() - 44) / 2);
  for (std::size_t i = 44; i + 1 < b.size(); i += 2) {
    auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[i] | b[i + 1] << 8));
    wav.samples.push_back(v / 32768.0);
  }
  return wav;
}

inline Wav read_wav(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return read_wav_bytes(bytes);
}

}  // namespace bv::testing

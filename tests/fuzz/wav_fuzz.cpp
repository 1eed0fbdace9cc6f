// libFuzzer target: any bytes as a recording read back by the tests' WAV
// reader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "support/wav_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto wav = bv::testing::read_wav_bytes(std::span(data, size));
  const std::size_t expected = size < 44 ? 0 : (size - 44) / 2;
  if (wav.samples.size() != expected) __builtin_trap();
  for (double s : wav.samples) {
    if (!(s >= -1.0 && s < 1.0)) __builtin_trap();
  }
  return 0;
}

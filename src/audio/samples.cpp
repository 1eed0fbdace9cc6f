/*
 * Stateless steps that meet in one common form, floats with full scale at 1.0. convert_block makes
 * them from whichever format the device delivers; downmix, block_level and to_i16 take them from
 * there. Block results go into vectors the caller passes in, so reusing one saves allocations.
 */
#include "audio/samples.hpp"

#include <cmath>
#include <cstring>

namespace bv::audio {

std::int16_t to_i16(float x) {
  // A NaN from a misbehaving device would make the conversion undefined.
  if (std::isnan(x)) return 0;
  // Clamping comes before the cast, since converting an out-of-range float is undefined: 1.5 gives
  // 32767, and 0.5 gives 16383.
  if (x > 1.0f) x = 1.0f;
  if (x < -1.0f) x = -1.0f;
  return static_cast<std::int16_t>(x * 32767.0f);
}

namespace {

// The device buffer carries no alignment promise beyond its format's, but
// copying each sample out keeps the reads well-defined either way.
template <class T, class Convert>
void convert_each(const void* samples, std::size_t count, std::vector<float>& out,
                  Convert convert) {
  out.resize(count);
  const auto* bytes = static_cast<const unsigned char*>(samples);
  for (std::size_t i = 0; i < count; ++i) {
    T value;
    std::memcpy(&value, bytes + i * sizeof(T), sizeof(T));
    out[i] = convert(value);
  }
}

}  // namespace

void convert_block(platform::SampleFormat format, const void* samples, std::size_t count,
                   std::vector<float>& out) {
  switch (format) {
    case platform::SampleFormat::f32:
      convert_each<float>(samples, count, out, [](float x) { return x; });
      return;
    case platform::SampleFormat::i16:
      convert_each<std::int16_t>(samples, count, out, from_i16);
      return;
    case platform::SampleFormat::u16:
      // Unsigned silence sits at 32768: that becomes 0.0, and 0 becomes -1.0.
      convert_each<std::uint16_t>(samples, count, out, from_u16);
      return;
  }
}

void downmix(std::span<const float> interleaved, unsigned channels, std::vector<float>& out) {
  // The divisor must not be 0. Seven samples in two channels make three frames.
  std::size_t frames = interleaved.size() / channels;
  out.resize(frames);
  const float* frame = interleaved.data();
  for (std::size_t f = 0; f < frames; ++f, frame += channels) {
    float sum = 0.0f;
    for (unsigned c = 0; c < channels; ++c) sum += frame[c];
    // The mean, unlike the sum, keeps two full-scale channels at 1.0.
    out[f] = sum / static_cast<float>(channels);
  }
}

float block_level(std::span<const float> mono) {
  if (mono.empty()) return 0.0f;
  // Summed in double so long blocks lose little precision; 0.6 and -0.8 give about 0.707.
  double sum = 0.0;
  for (float x : mono) sum += static_cast<double>(x) * x;
  auto level = static_cast<float>(std::sqrt(sum / static_cast<double>(mono.size())));
  return level > 1.0f ? 1.0f : level;
}

}  // namespace bv::audio

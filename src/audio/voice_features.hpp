// What the speech detector looks at in each 10 ms of a take: how loud the
// speech band is and how periodic it is in the range of a speaking voice.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace bv::audio {

struct VoiceFrame {
  // Mean square of the speech band, in dB below full scale.
  float energy_db = 0;
  // Highest normalised autocorrelation at a pitch period (70-400 Hz):
  // near 1 for a vowel, near 0 for noise.
  float periodicity = 0;
};

struct VoiceFrames {
  std::vector<VoiceFrame> frames;
  // Frame i covers input samples [i * hop, i * hop + window).
  std::size_t hop = 0;
  std::size_t window = 0;
};

// The band from 200 Hz to about 3.6 kHz is kept (mains hum, rumble and hiss
// carry no speech) and looked at about 8000 times a second, whatever the
// input rate; a take shorter than one frame has none.
VoiceFrames voice_frames(std::span<const float> mono, unsigned sample_rate);

}  // namespace bv::audio

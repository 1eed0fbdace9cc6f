// What the speech detector looks at in each 10 ms of a take: how loud the
// speech band is and how periodic it is in the range of a speaking voice.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace bv::audio {

// The speech band of a take, cut in frames of 10 ms. A frame's loudness is
// worked out for every frame at once (it is cheap, and the noise floor needs
// all of them); its periodicity, an autocorrelation over the pitch range and
// nearly all the cost, only for the frames the detector asks about.
class VoiceFrames {
 public:
  // The band from 200 Hz to about 3.6 kHz is kept (mains hum, rumble and
  // hiss carry no speech) and looked at about 8000 times a second, whatever
  // the input rate; a take shorter than one frame has none.
  VoiceFrames(std::span<const float> mono, unsigned sample_rate);

  std::size_t size() const { return energy_db_.size(); }
  // Mean square of the speech band, in dB below full scale.
  float energy_db(std::size_t frame) const { return energy_db_[frame]; }
  // Highest normalised autocorrelation at a pitch period (70-400 Hz): near
  // 1 for a vowel, near 0 for noise. Worked out once, when first asked.
  float periodicity(std::size_t frame) const;

  // Frame i covers input samples [i * hop, i * hop + window).
  std::size_t hop = 0;
  std::size_t window = 0;

 private:
  std::vector<float> band_;
  std::vector<double> sums_;  // prefix sums of the band's squares
  std::size_t band_hop_ = 0, band_window_ = 0, min_lag_ = 0, max_lag_ = 0;
  std::vector<float> energy_db_;
  mutable std::vector<float> periodicity_;  // negative: not worked out yet
};

}  // namespace bv::audio

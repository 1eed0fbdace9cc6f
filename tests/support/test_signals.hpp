// Signals for the speech detector's tests and benchmark, made at test time:
// silence, white and pink noise, mains hum and keyboard clicks at chosen
// levels, espeak-ng speech, and mixtures at a chosen signal-to-noise ratio.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "support/wav_reader.hpp"

namespace bv::testing {

using Signal = std::vector<float>;

inline float db_to_amplitude(double db) { return static_cast<float>(std::pow(10.0, db / 20)); }

inline double rms_db(const Signal& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return 10 * std::log10(sum / double(std::max<std::size_t>(1, to - from)) + 1e-20);
}

inline void scale_to_db(Signal& s, double db) {
  const float gain = db_to_amplitude(db - rms_db(s));
  for (float& x : s) x *= gain;
}

inline Signal silence(double seconds, unsigned rate) {
  return Signal(static_cast<std::size_t>(seconds * rate), 0.0f);
}

inline Signal white_noise(double seconds, unsigned rate, double level_db, unsigned seed = 1) {
  std::mt19937 random(seed);
  std::normal_distribution<float> normal(0, 1);
  Signal s(static_cast<std::size_t>(seconds * rate));
  for (float& x : s) x = normal(random);
  scale_to_db(s, level_db);
  return s;
}

// Paul Kellet's filter: -3 dB per octave over the audible band.
inline Signal pink_noise(double seconds, unsigned rate, double level_db, unsigned seed = 2) {
  Signal s = white_noise(seconds, rate, 0, seed);
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  for (float& x : s) {
    const double w = x;
    b0 = 0.99886 * b0 + w * 0.0555179;
    b1 = 0.99332 * b1 + w * 0.0750759;
    b2 = 0.96900 * b2 + w * 0.1538520;
    b3 = 0.86650 * b3 + w * 0.3104856;
    b4 = 0.55000 * b4 + w * 0.5329522;
    b5 = -0.7616 * b5 - w * 0.0168980;
    x = static_cast<float>(b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362);
    b6 = w * 0.115926;
  }
  scale_to_db(s, level_db);
  return s;
}

// Mains hum with its harmonics, as a badly shielded cable picks it up.
inline Signal hum(double seconds, unsigned rate, double level_db, double mains_hz = 50) {
  Signal s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / rate;
    double v = 0;
    for (int h = 1; h <= 7; ++h) v += std::sin(2 * std::numbers::pi * mains_hz * h * t) / h;
    s[i] = static_cast<float>(v);
  }
  scale_to_db(s, level_db);
  return s;
}

// Key presses: a short noise burst and a ringing of the case, a few a second.
inline Signal keyboard_clicks(double seconds, unsigned rate, double peak_db, double per_second,
                              unsigned seed = 3) {
  std::mt19937 random(seed);
  std::normal_distribution<float> normal(0, 1);
  std::uniform_real_distribution<double> jitter(0.6, 1.4);
  Signal s(static_cast<std::size_t>(seconds * rate), 0.0f);
  const float peak = db_to_amplitude(peak_db);
  for (double at = 0.1; at < seconds; at += jitter(random) / per_second) {
    const auto start = static_cast<std::size_t>(at * rate);
    for (std::size_t i = 0; i < rate / 50 && start + i < s.size(); ++i) {
      const double t = double(i) / rate;
      const double decay = std::exp(-t / 0.003);
      const double ring = std::sin(2 * std::numbers::pi * 2600 * t);
      s[start + i] += static_cast<float>(peak * decay * (0.6 * normal(random) / 3 + 0.4 * ring));
    }
  }
  return s;
}

inline Signal concat(std::initializer_list<Signal> parts) {
  Signal out;
  for (const Signal& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Adds `noise` (repeated or cut to length) scaled so that the speech in
// [from, to) stands `snr_db` above it.
inline Signal mix_at_snr(const Signal& speech, std::size_t from, std::size_t to, Signal noise,
                         double snr_db) {
  scale_to_db(noise, rms_db(speech, from, to) - snr_db);
  Signal out = speech;
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += noise[i % noise.size()];
  return out;
}

// Where the speech in a clean recording starts and ends: the first and last
// 10 ms whose level is within 40 dB of the loudest.
struct Bounds {
  std::size_t begin = 0, end = 0;
};
inline Bounds clean_speech_bounds(const Signal& s, unsigned rate) {
  const std::size_t hop = rate / 100;
  std::vector<double> level;
  for (std::size_t i = 0; i + hop <= s.size(); i += hop) level.push_back(rms_db(s, i, i + hop));
  const double loudest = *std::max_element(level.begin(), level.end());
  Bounds b{SIZE_MAX, 0};
  for (std::size_t f = 0; f < level.size(); ++f) {
    if (level[f] < loudest - 40) continue;
    b.begin = std::min(b.begin, f * hop);
    b.end = (f + 1) * hop;
  }
  return b;
}

// espeak-ng's voice saying `text`, resampled by sox to `rate`; empty when
// either program is missing.
inline Signal spoken(const std::string& text, unsigned rate, const std::filesystem::path& dir) {
  const auto raw = dir / "espeak.wav";
  const auto out = dir / ("speech-" + std::to_string(rate) + ".wav");
  const std::string command = "espeak-ng -w '" + raw.string() + "' '" + text + "' && sox '" +
                              raw.string() + "' -r " + std::to_string(rate) +
                              " -b 16 -c 1 -e signed-integer '" + out.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  const Wav wav = read_wav(out);
  return Signal(wav.samples.begin(), wav.samples.end());
}

}  // namespace bv::testing

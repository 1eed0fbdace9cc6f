/*
 * Turns a take into overlapping frames with a loudness and a periodicity each. The constructor
 * filters and thins the input, builds prefix sums of its squares and derives each frame's loudness
 * from them. Periodicity reuses the same band and sums later, on request, and remembers its
 * answer. Lengths with the band_ prefix and the lags count thinned samples, while hop and window
 * count input samples.
 */
#include "audio/voice_features.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bv::audio {

namespace {

constexpr double high_pass_hz = 200;
constexpr double low_pass_hz = 3600;
constexpr unsigned analysis_rate = 8000;
constexpr double hop_seconds = 0.010;
constexpr double window_seconds = 0.032;
constexpr double lowest_pitch_hz = 70;
constexpr double highest_pitch_hz = 400;

// A second-order section (the audio cookbook's Butterworth forms).
class Biquad {
 public:
  static Biquad high_pass(double hz, double rate) { return make(hz, rate, true); }
  static Biquad low_pass(double hz, double rate) { return make(hz, rate, false); }

  float operator()(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  // Dividing by a0 here saves doing so for each sample.
  static Biquad make(double hz, double rate, bool high) {
    const double w = 2 * std::numbers::pi * hz / rate;
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    const double c = std::cos(w);
    const double a0 = 1 + alpha;
    Biquad f;
    f.b1_ = (high ? -(1 + c) : (1 - c)) / a0;
    f.b0_ = f.b2_ = (high ? (1 + c) : (1 - c)) / 2 / a0;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alpha) / a0;
    return f;
  }
  // The last two inputs and outputs carry over between calls, so a filter serves one signal, fed
  // in order.
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// The speech band at about 8 kHz: filtered at the input rate (fourth-order
// low-pass, so that little folds back), then every `factor`th sample.
std::vector<float> speech_band(std::span<const float> mono, unsigned rate, unsigned factor) {
  Biquad high = Biquad::high_pass(high_pass_hz, rate);
  // Without thinning nothing can fold back, so the low-pass is left out.
  const bool band_limited = factor > 1 && rate > 2 * low_pass_hz;
  // Two separate sections, since each needs its own history.
  Biquad low1 = Biquad::low_pass(low_pass_hz, rate);
  Biquad low2 = Biquad::low_pass(low_pass_hz, rate);
  std::vector<float> out;
  out.reserve(mono.size() / factor + 1);
  for (std::size_t i = 0; i < mono.size(); ++i) {
    float x = high(mono[i]);
    if (band_limited) x = low2(low1(x));
    if (i % factor == 0) out.push_back(x);
  }
  return out;
}

// Prefix sums of squares, for the energy of any stretch in one step.
std::vector<double> square_sums(const std::vector<float>& x) {
  // The extra leading 0 makes the sum over [a, b) equal sums[b] - sums[a]: for 1, 2, 3 the sums
  // are 0, 1, 5, 14, and the last two squares give 14 - 1 = 13.
  std::vector<double> sums(x.size() + 1, 0.0);
  for (std::size_t i = 0; i < x.size(); ++i) sums[i + 1] = sums[i] + double(x[i]) * x[i];
  return sums;
}

// Compares the window with itself shifted by each lag, dividing by the energy of both overlapping
// stretches so that loudness cancels out. The result starts at 0 and only rises, so it is never
// negative, which the cache in VoiceFrames relies on.
float periodicity(const float* x, std::size_t window, const double* sums, std::size_t min_lag,
                  std::size_t max_lag) {
  float best = 0;
  for (std::size_t lag = min_lag; lag <= max_lag && lag < window; ++lag) {
    const std::size_t n = window - lag;
    double cross = 0;
    for (std::size_t i = 0; i < n; ++i) cross += double(x[i]) * x[i + lag];
    const double head = sums[n] - sums[0];
    const double tail = sums[lag + n] - sums[lag];
    // A silent stretch would mean dividing by zero.
    if (head <= 0 || tail <= 0) continue;
    best = std::max(best, static_cast<float>(cross / std::sqrt(head * tail)));
  }
  return best;
}

}  // namespace

VoiceFrames::VoiceFrames(std::span<const float> mono, unsigned sample_rate) {
  if (sample_rate == 0) return;
  // At 44100 Hz the factor is 5 and the band rate 8820: a hop of 88, a window of 282 and lags 22
  // to 126, which is 440 and 1410 input samples for hop and window.
  const unsigned factor = std::max(1u, sample_rate / analysis_rate);
  const double rate = double(sample_rate) / factor;
  band_ = speech_band(mono, sample_rate, factor);
  band_hop_ = std::max<std::size_t>(1, std::lround(rate * hop_seconds));
  band_window_ = std::max<std::size_t>(2, std::lround(rate * window_seconds));
  min_lag_ = static_cast<std::size_t>(rate / highest_pitch_hz);
  max_lag_ = static_cast<std::size_t>(rate / lowest_pitch_hz);
  hop = band_hop_ * factor;
  window = band_window_ * factor;
  if (band_.size() < band_window_) return;

  sums_ = square_sums(band_);
  for (std::size_t start = 0; start + band_window_ <= band_.size(); start += band_hop_) {
    const double mean_square = (sums_[start + band_window_] - sums_[start]) / double(band_window_);
    // The small term keeps the logarithm finite: pure silence comes out at -120 dB.
    energy_db_.push_back(static_cast<float>(10 * std::log10(mean_square + 1e-12)));
  }
  periodicity_.assign(energy_db_.size(), -1.0f);
}

// The frame must be below size(). Though const, this writes to the cache, so threads sharing an
// object need their own locking.
float VoiceFrames::periodicity(std::size_t frame) const {
  float& known = periodicity_[frame];
  if (known < 0) {
    const std::size_t start = frame * band_hop_;
    // The qualifier is needed because the member's name hides the free function.
    known = audio::periodicity(&band_[start], band_window_, &sums_[start], min_lag_, max_lag_);
  }
  return known;
}

}  // namespace bv::audio

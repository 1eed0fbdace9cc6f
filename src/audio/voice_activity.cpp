#include "audio/voice_activity.hpp"

#include <algorithm>
#include <vector>

#include "audio/voice_features.hpp"

namespace bv::audio {

namespace {

// The noise floor at a frame is the quietest moment within this many
// frames either side: it follows a fan switched on or off, and is not
// lifted by a sentence shorter than the window.
constexpr std::size_t floor_reach = 150;
// Below this the input is digital silence; the floor stays no lower, or
// the faintest dither would count as loud.
constexpr float lowest_floor_db = -80;
// Louder than the floor by this much (a steady noise wavers by a few dB).
constexpr float loud_above_floor_db = 8;
// Quieter than this is nobody speaking into the microphone.
constexpr float quietest_speech_db = -62;
constexpr float voiced_periodicity = 0.5f;
// Voiced frames in a row that make a syllable: a click or a knock rings
// for a few milliseconds only.
constexpr std::size_t syllable_frames = 5;
// How far a span grows over loud, unvoiced frames (s, f, t) on each side.
constexpr std::size_t consonant_frames = 25;

std::vector<float> smoothed_energy(const VoiceFrames& frames) {
  std::vector<float> out(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::size_t from = i == 0 ? 0 : i - 1;
    const std::size_t to = std::min(frames.size() - 1, i + 1);
    float sum = 0;
    for (std::size_t j = from; j <= to; ++j) sum += frames.energy_db(j);
    out[i] = sum / float(to - from + 1);
  }
  return out;
}

std::vector<float> noise_floor(const VoiceFrames& frames) {
  const std::vector<float> smooth = smoothed_energy(frames);
  std::vector<float> floor(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const std::size_t from = i > floor_reach ? i - floor_reach : 0;
    const std::size_t to = std::min(frames.size(), i + floor_reach + 1);
    const float quietest =
        *std::min_element(smooth.begin() + long(from), smooth.begin() + long(to));
    floor[i] = std::max(quietest, lowest_floor_db);
  }
  return floor;
}

std::vector<bool> loud_frames(const VoiceFrames& frames) {
  const std::vector<float> floor = noise_floor(frames);
  std::vector<bool> loud(frames.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const float e = frames.energy_db(i);
    loud[i] = e >= floor[i] + loud_above_floor_db && e >= quietest_speech_db;
  }
  return loud;
}

// First and last frame of the syllables, if there is one.
struct FrameRange {
  std::size_t first = 0, last = 0;
};

// The syllables are looked for from each end of the take: the first run of
// voiced frames from the start, the last from the end. Only the frames on
// the way are tested for a voice, so a take of speech costs a few frames'
// work rather than every frame's.
std::optional<FrameRange> syllable_range(const VoiceFrames& frames, const std::vector<bool>& loud) {
  const auto voiced = [&](std::size_t i) {
    return loud[i] && frames.periodicity(i) >= voiced_periodicity;
  };
  std::optional<FrameRange> range;
  std::size_t run = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    run = voiced(i) ? run + 1 : 0;
    if (run == syllable_frames) {
      range = FrameRange{i + 1 - run, i};
      break;
    }
  }
  if (!range) return std::nullopt;
  // The last run that makes a syllable ends where its count from the end began.
  run = 0;
  for (std::size_t i = frames.size(); i-- > range->first;) {
    run = voiced(i) ? run + 1 : 0;
    if (run == syllable_frames) {
      range->last = i + run - 1;
      break;
    }
  }
  return range;
}

FrameRange grow_over_loud(FrameRange range, const std::vector<bool>& loud) {
  for (std::size_t n = 0; n < consonant_frames && range.first > 0 && loud[range.first - 1]; ++n) {
    --range.first;
  }
  for (std::size_t n = 0;
       n < consonant_frames && range.last + 1 < loud.size() && loud[range.last + 1]; ++n) {
    ++range.last;
  }
  return range;
}

}  // namespace

std::optional<SampleSpan> find_speech(std::span<const float> mono, unsigned sample_rate) {
  const VoiceFrames analysed(mono, sample_rate);
  const std::vector<bool> loud = loud_frames(analysed);
  auto syllables = syllable_range(analysed, loud);
  if (!syllables) return std::nullopt;
  const FrameRange range = grow_over_loud(*syllables, loud);
  // A frame stands for the middle hop of its window.
  const std::size_t lead = (analysed.window - analysed.hop) / 2;
  const std::size_t begin = range.first * analysed.hop + lead;
  const std::size_t end = (range.last + 1) * analysed.hop + lead;
  return SampleSpan{std::min(begin, mono.size()), std::min(end, mono.size())};
}

SampleSpan span_to_send(SampleSpan speech, std::size_t total, unsigned sample_rate,
                        std::chrono::milliseconds keep) {
  const auto margin =
      static_cast<std::size_t>(std::uint64_t(sample_rate) * std::uint64_t(keep.count()) / 1000);
  const std::size_t begin = speech.begin > margin ? speech.begin - margin : 0;
  const std::size_t end = std::min(total, speech.end + margin);
  return SampleSpan{std::min(begin, end), end};
}

}  // namespace bv::audio

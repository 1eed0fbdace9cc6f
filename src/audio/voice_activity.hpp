// Finds where someone speaks in a finished recording, so that a take with
// no speech is not sent and the silence around the speech is not uploaded.
//
// Written here rather than taken from a library: the packaged detectors
// judge 10 ms frames one at a time at fixed sample rates (8/16/32/48 kHz,
// not the 44.1 kHz many microphones deliver), mark scattered frames of
// plain noise as voice, and have no Windows build; a take-level decision
// needs the grouping below in any case. A frame counts as speech when it
// rises above the take's own noise floor and is voiced (periodic in the
// pitch range); the span then grows over the louder-than-floor frames
// around it, so soft onsets and trailing consonants stay in.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>

namespace bv::audio {

// Samples [begin, end) of one recording.
struct SampleSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const SampleSpan&, const SampleSpan&) = default;
};

// From the first to the last sample of speech; nullopt when the take holds
// none (silence, steady noise, hum, clicks). `mono` holds samples in
// [-1, 1] at `sample_rate`.
std::optional<SampleSpan> find_speech(std::span<const float> mono, unsigned sample_rate);

// Silence kept on each side of the speech when a take is trimmed, so that
// the first and last sounds are not clipped.
inline constexpr std::chrono::milliseconds kept_silence{250};

// The part of a take of `total` samples to send: the speech widened by
// `keep` on each side, within the take.
SampleSpan span_to_send(SampleSpan speech, std::size_t total, unsigned sample_rate,
                        std::chrono::milliseconds keep = kept_silence);

}  // namespace bv::audio

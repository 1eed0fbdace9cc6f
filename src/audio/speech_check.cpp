/*
 * Decides whether a take holds speech and, if asked, writes a shorter copy of it. The recording is
 * decoded, turned to floats and searched for speech; the span found is widened and then cut from
 * the original 16-bit samples. Failures along the way fall back to the recording's own path.
 */
#include "audio/speech_check.hpp"

#include <chrono>
#include <system_error>
#include <vector>

#include "audio/recording_reader.hpp"
#include "audio/samples.hpp"
#include "audio/voice_activity.hpp"
#include "audio/wav_writer.hpp"
#include "text/path_text.hpp"

namespace bv::audio {

namespace {

// A copy is only needed until its upload or local run has finished.
constexpr std::chrono::minutes copies_kept_for{10};

void remove_old_copies(const std::filesystem::path& dir) {
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // The local engine leaves its result beside the copy: all of it goes.
    if (!entry.is_regular_file(ec)) continue;
    const auto written = entry.last_write_time(ec);
    // A file whose time could not be read is kept.
    if (!ec && now - written > copies_kept_for) std::filesystem::remove(entry.path(), ec);
  }
}

// Needs part.end to be no more than the number of samples. The writer buffers, so a failure may
// first show in finalize. The file is closed by the time this returns, which lets the caller
// remove a partial copy.
bool write_copy(const std::filesystem::path& file, const RecordedSamples& recording,
                SampleSpan part) {
  auto writer = WavWriter::create(file, recording.sample_rate);
  if (!writer) return false;
  for (std::size_t i = part.begin; i < part.end; ++i) {
    if (!writer->write_sample(recording.samples[i])) return false;
  }
  return writer->finalize().ok();
}

}  // namespace

SpeechCheck check_speech(const std::string& audio_path, bool trim,
                         const std::filesystem::path& copies_dir) {
  const std::filesystem::path file = text::path_of_utf8(audio_path);
  const auto recording = read_recording(file);
  if (!recording) return {true, audio_path};

  std::vector<float> mono(recording->samples.size());
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = from_i16(recording->samples[i]);
  const auto speech = find_speech(mono, recording->sample_rate);
  if (!speech) return {false, audio_path};

  // At 16000 Hz the margin is 4000 samples, so speech at [16000, 32000) in a take of 48000 gives
  // [12000, 36000). Indexes into the floats and the 16-bit samples are the same.
  const SampleSpan part = span_to_send(*speech, mono.size(), recording->sample_rate);
  if (!trim || (part.begin == 0 && part.end == mono.size())) return {true, audio_path};

  std::error_code ec;
  std::filesystem::create_directories(copies_dir, ec);
  if (ec) return {true, audio_path};
  remove_old_copies(copies_dir);
  const std::filesystem::path copy = copies_dir / file.filename();
  if (!write_copy(copy, *recording, part)) {
    std::filesystem::remove(copy, ec);
    return {true, audio_path};
  }
  return {true, text::utf8_of(copy)};
}

}  // namespace bv::audio

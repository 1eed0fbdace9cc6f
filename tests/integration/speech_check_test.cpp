// The speech check on recordings on disk: what is sent, and that the
// recording itself is never changed.
#include "audio/speech_check.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "audio/samples.hpp"
#include "audio/wav_writer.hpp"
#include "support/temp_dir.hpp"
#include "support/test_signals.hpp"
#include "support/wav_reader.hpp"

namespace bv::audio {
namespace {

using testing::Signal;
// Used for making the signals and for writing them, so a number of samples divided by it is a
// length in seconds.
constexpr unsigned rate = 16000;

// Writes the take as 16-bit samples. The file is complete only after finalize(), so its path is
// returned after that.
std::filesystem::path write_take(const std::filesystem::path& file, const Signal& take) {
  auto writer = WavWriter::create(file, rate);
  EXPECT_TRUE(writer.ok());
  for (float x : take) writer->write_sample(to_i16(x));
  EXPECT_TRUE(writer->finalize().ok());
  return file;
}

std::string bytes_of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The order of the members matters: dir comes first because the others are built from its path.
// The voice comes out empty when the speech tools are missing, which each test checks before using
// it.
class SpeechCheckOnDisk : public ::testing::Test {
 protected:
  testing::TempDir dir;
  std::filesystem::path copies = dir.path() / "trimmed";
  Signal voice = testing::spoken("the meeting starts at ten", rate, dir.path());
  Signal pad = testing::silence(2, rate);
};

TEST_F(SpeechCheckOnDisk, TrimmedCopyIsSentAndTheRecordingStaysWhole) {
  ASSERT_FALSE(voice.empty()) << "espeak-ng and sox are needed";
  const auto take = write_take(dir.path() / "take.wav", testing::concat({pad, voice, pad}));
  const std::string before = bytes_of(take);

  // The copy keeps the recording's file name but goes to a folder of its own, so it cannot
  // overwrite the recording.
  const SpeechCheck checked = check_speech(take.string(), true, copies);
  EXPECT_TRUE(checked.has_speech);
  EXPECT_EQ(checked.send_path, (copies / "take.wav").string());
  EXPECT_EQ(bytes_of(take), before);

  const auto sent = testing::read_wav(checked.send_path);
  // Each sample takes two bytes, so the size in the header must be twice the number of samples
  // read.
  EXPECT_EQ(sent.data_size, sent.samples.size() * 2);
  // The speech and at most a quarter of a second each side, give or take a frame.
  const double seconds = double(sent.samples.size()) / rate;
  // The take is the voice plus 4 s of padding. Two margins of 0.25 s make 0.5, and 0.1 is left for
  // frame rounding; an untrimmed copy would be far over the limit.
  const double voice_seconds = double(voice.size()) / rate;
  EXPECT_LT(seconds, voice_seconds + 0.6);
  EXPECT_GT(seconds, voice_seconds - 0.2);
}

TEST_F(SpeechCheckOnDisk, WhatIsSentWithoutTrimmingOrSpeech) {
  ASSERT_FALSE(voice.empty()) << "espeak-ng and sox are needed";
  const auto spoken = write_take(dir.path() / "spoken.wav", testing::concat({pad, voice, pad}));
  const auto silent = write_take(dir.path() / "silent.wav", testing::pink_noise(3, rate, -40));
  const auto missing = dir.path() / "missing.wav";
  std::ofstream(dir.path() / "other.wav") << "not a recording of ours";

  struct Row {
    std::filesystem::path take;
    bool trim;
    bool has_speech;
  };
  // Only a take found to be silent counts as having no speech. One that is missing or cannot be
  // read as a recording counts as speech, so it is not dropped as silence. The path sent is the
  // take's own in all four rows.
  const Row rows[] = {
      {spoken, false, true},
      {silent, true, false},
      {missing, true, true},
      {dir.path() / "other.wav", true, true},
  };
  for (const Row& row : rows) {
    const SpeechCheck checked = check_speech(row.take.string(), row.trim, copies);
    EXPECT_EQ(checked.has_speech, row.has_speech) << row.take;
    EXPECT_EQ(checked.send_path, row.take.string()) << row.take;
  }
  // With trimming off, no copy may be made even though the take has silence to cut.
  EXPECT_FALSE(std::filesystem::exists(copies / "spoken.wav"));
}

}  // namespace
}  // namespace bv::audio

/*
 * Checks what happens to a captured block: its bytes become floats, its frames are mixed to mono,
 * and the result is reduced to one level that goes to a history and, at a limited rate, out as an
 * event. The first tests call the conversion functions directly. The Callback tests drive a whole
 * CaptureCallback, moving the clock by hand and reading back the history and event sink they share
 * with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "audio/capture_callback.hpp"
#include "audio/samples.hpp"
#include "platform/fake/fake.events.hpp"

namespace bv::audio {
namespace {

using namespace std::chrono_literals;
using platform::SampleFormat;

struct SampleCase {
  const char* name;
  SampleFormat format;
  std::vector<std::uint8_t> bytes;  // one sample, little-endian
  std::int16_t written;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const SampleCase& row, std::ostream* os) { *os << row.name; }

// Copies the value in the machine's own byte order, so the rows are little-endian only on a
// little-endian machine.
std::vector<std::uint8_t> bytes_of(auto value) {
  std::vector<std::uint8_t> out(sizeof(value));
  std::memcpy(out.data(), &value, sizeof(value));
  return out;
}

class SampleWritten : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleWritten, AsSigned16) {
  const auto& c = GetParam();
  std::vector<float> converted;
  // The 1 counts samples, not bytes: an f32 row holds four bytes, an i16 or u16 row two.
  convert_block(c.format, c.bytes.data(), 1, converted);
  ASSERT_EQ(converted.size(), 1u);
  EXPECT_EQ(to_i16(converted[0]), c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SampleWritten,
    ::testing::Values(
        SampleCase{"float_above_one_clamps", SampleFormat::f32, bytes_of(1.5f), 32767},
        SampleCase{"float_below_minus_one_is_minus_32767", SampleFormat::f32, bytes_of(-1.5f),
                   -32767},
        SampleCase{"float_truncates_toward_zero", SampleFormat::f32, bytes_of(0.99999f), 32766},
        SampleCase{"negative_float_truncates_toward_zero", SampleFormat::f32, bytes_of(-0.99999f),
                   -32766},
        SampleCase{"float_nan_is_silence", SampleFormat::f32, bytes_of(std::nanf("")), 0},
        SampleCase{"i16_minimum_is_minus_32767", SampleFormat::i16, bytes_of(std::int16_t{-32768}),
                   -32767},
        SampleCase{"i16_maximum_round_trips", SampleFormat::i16, bytes_of(std::int16_t{32767}),
                   32767},
        SampleCase{"u16_midpoint_is_zero", SampleFormat::u16, bytes_of(std::uint16_t{32768}), 0},
        SampleCase{"u16_zero_is_minus_one", SampleFormat::u16, bytes_of(std::uint16_t{0}), -32767},
        SampleCase{"u16_maximum", SampleFormat::u16, bytes_of(std::uint16_t{65535}), 32766}),
    [](const auto& row) { return std::string(row.param.name); });

// i16 samples are divided by 32767, so -32768 / 32767 lands slightly outside [-1, 1]. The table
// row for the same input shows it written back as -32767.
TEST(SampleConversion, I16MinimumIsJustBelowMinusOne) {
  EXPECT_NEAR(from_i16(-32768), -1.0000305f, 1e-7f);
}

TEST(Downmix, WholeFramesOnlyEachTheMeanOfItsSamples) {
  std::vector<float> mono;
  // Seven samples in two channels make three whole frames with means 0.2, 0 and 0.5; the seventh
  // sample, 0.9, has no partner and is dropped.
  downmix(std::vector<float>{0.1f, 0.3f, -0.5f, 0.5f, 1.0f, 0.0f, 0.9f}, 2, mono);
  EXPECT_EQ(mono, (std::vector<float>{0.2f, 0.0f, 0.5f}));
}

TEST(BlockLevel, RootMeanSquareCappedAtOne) {
  EXPECT_FLOAT_EQ(block_level(std::vector<float>{0.5f, -0.5f, 0.5f, -0.5f}), 0.5f);
  // The squares sum to 0.36 + 0.64 = 1, their mean over four samples is 0.25, and the root is 0.5.
  EXPECT_FLOAT_EQ(block_level(std::vector<float>{0.0f, 0.0f, 0.6f, 0.8f}), 0.5f);
  EXPECT_FLOAT_EQ(block_level(std::vector<float>{3.0f, -3.0f}), 1.0f);
  // An empty block has no mean to take and must give 0, not NaN.
  EXPECT_FLOAT_EQ(block_level(std::vector<float>{}), 0.0f);
}

// The stream callback with a manual clock and a recorded event sink.
class Callback : public ::testing::Test {
 protected:
  // The gate takes now_ as it stands at this call, while the clock function reads the fixture's
  // now_ afresh. Tests therefore move the clock after calling make.
  CaptureCallback make(unsigned channels, SampleFormat format = SampleFormat::f32) {
    CaptureShared shared{
        sink_, history_, std::make_shared<LevelGate>(now_), "recording:level", &events_, [this] {
          return now_;
        }};
    return CaptureCallback(format, channels, std::move(shared));
  }

  Clock::time_point now_{};
  std::shared_ptr<WavSink> sink_ = std::make_shared<WavSink>();
  std::shared_ptr<LevelHistory> history_ = std::make_shared<LevelHistory>();
  platform::fake::RecordingEventSink events_;
};

TEST_F(Callback, KeepsTheLevelsOfThe64MostRecentBlocks) {
  auto callback = make(1);
  for (int i = 1; i <= 100; ++i) {
    std::vector<float> block(4, static_cast<float>(i) / 100.0f);  // level i/100
    callback.on_block(block.data(), block.size());
  }
  auto levels = history_->snapshot();
  ASSERT_EQ(levels.size(), 64u);
  for (std::size_t k = 0; k < levels.size(); ++k) {
    // Blocks 1 to 36 have been pushed out, so the oldest level left is 37 / 100 and the newest 100
    // / 100.
    EXPECT_FLOAT_EQ(levels[k], static_cast<float>(37 + k) / 100.0f) << k;
  }
}

TEST_F(Callback, TenMillisecondBlocksGiveAnEventEvery50Milliseconds) {
  auto callback = make(2);
  std::vector<float> block(960, 0.25f);  // 10 ms of 48 kHz stereo
  for (int i = 0; i < 60; ++i) {
    now_ += 10ms;
    callback.on_block(block.data(), block.size());
  }
  auto events = events_.events();
  EXPECT_EQ(events.size(), 12u);  // at 50, 100, ... 600 ms
  for (const auto& [name, payload] : events) {
    EXPECT_EQ(name, "recording:level");
    EXPECT_FLOAT_EQ(payload.get<float>(), 0.25f);
  }
  // The gate limits events only: each of the 60 blocks left its level in the history, which is
  // still below its limit of 64.
  EXPECT_EQ(history_->snapshot().size(), 60u);
}

TEST_F(Callback, AClockBehindTheGateCountsAsNoTimePassed) {
  auto callback = make(1);
  std::vector<float> block(10, 0.5f);
  // Puts the clock one second before the moment the gate was made.
  now_ -= 1s;
  callback.on_block(block.data(), block.size());
  // The clock now stands 49 ms after the gate was made. Had the early block moved the gate's start
  // back, 1049 ms would seem to have passed and an event would go out here.
  now_ += 1s + 49ms;
  callback.on_block(block.data(), block.size());
  EXPECT_TRUE(events_.events().empty());
  now_ += 1ms;
  callback.on_block(block.data(), block.size());
  EXPECT_EQ(events_.events().size(), 1u);
}

TEST_F(Callback, ABlockWithoutAWholeFrameLeavesNoLevel) {
  auto callback = make(2);
  float half_frame = 0.5f;
  // Makes an event due, so its absence can only come from the missing frame.
  now_ += 1s;
  callback.on_block(&half_frame, 1);
  EXPECT_TRUE(history_->snapshot().empty());
  EXPECT_TRUE(events_.events().empty());
}

TEST_F(Callback, NoChannelCountUsesTheBlockAsItIs) {
  auto callback = make(0, SampleFormat::i16);
  // Each sample is about 16383 / 32767 = 0.5 in size. Averaging them in pairs would cancel them to
  // 0, so a level of 0.5 shows that no mixing took place.
  std::vector<std::int16_t> block{16383, -16383, 16383, -16383};
  callback.on_block(block.data(), block.size());
  ASSERT_EQ(history_->snapshot().size(), 1u);
  EXPECT_NEAR(history_->snapshot()[0], 0.5f, 1e-4f);
}

}  // namespace
}  // namespace bv::audio

#include "audio/wav_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

namespace bv::audio {
namespace {

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

TEST(WavWriter, HeaderIsOnDiskAtOnceWithBothSizesZero) {
  testing::TempDir dir;
  auto path = dir.path() / "a.wav";
  auto writer = WavWriter::create(path, 44100);
  ASSERT_TRUE(writer.ok()) << writer.message();

  const std::vector<std::uint8_t> expected{
      'R',  'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
      ' ',  16,  0,   0,   0,  1, 0,   1,   0,   0x44, 0xac, 0,   0,   0x88, 0x58,
      0x01, 0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  0,    0,   0,   0};
  EXPECT_EQ(file_bytes(path), expected);
}

TEST(WavWriter, SamplesLagByAtMostTheBufferUntilFinalised) {
  testing::TempDir dir;
  auto path = dir.path() / "a.wav";
  auto writer = WavWriter::create(path, 48000);
  ASSERT_TRUE(writer.ok());
  for (int i = 0; i < 5000; ++i)
    ASSERT_TRUE(writer->write_sample(static_cast<std::int16_t>(i - 2500)));

  auto partial = file_bytes(path);
  EXPECT_EQ(partial.size(), 44u + WavWriter::buffer_bytes);
  EXPECT_EQ(u32_at(partial, 4), 0u);
  EXPECT_EQ(u32_at(partial, 40), 0u);

  ASSERT_TRUE(writer->finalize().ok());
  auto done = file_bytes(path);
  ASSERT_EQ(done.size(), 44u + 10000u);
  EXPECT_EQ(u32_at(done, 4), 36u + 10000u);
  EXPECT_EQ(u32_at(done, 40), 10000u);
  EXPECT_EQ(done[44], 0x3c);  // -2500 little-endian: 0xf63c
  EXPECT_EQ(done[45], 0xf6);
}

TEST(WavWriter, DroppedWriterStillFinalises) {
  testing::TempDir dir;
  auto path = dir.path() / "a.wav";
  {
    auto writer = WavWriter::create(path, 16000);
    ASSERT_TRUE(writer.ok());
    for (int i = 0; i < 10; ++i) (void)writer->write_sample(1);
  }
  auto done = file_bytes(path);
  ASSERT_EQ(done.size(), 64u);
  EXPECT_EQ(u32_at(done, 4), 56u);
  EXPECT_EQ(u32_at(done, 40), 20u);
}

TEST(WavWriter, FailuresCarryTheSystemsText) {
  testing::TempDir dir;
  auto missing = WavWriter::create(dir.path() / "no-such-folder" / "a.wav", 48000);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.message(), "No such file or directory");

  // Every write to /dev/full fails for want of space, the header first.
  auto full = WavWriter::create("/dev/full", 48000);
  ASSERT_FALSE(full.ok());
  EXPECT_EQ(full.message(), "No space left on device");
}

}  // namespace
}  // namespace bv::audio

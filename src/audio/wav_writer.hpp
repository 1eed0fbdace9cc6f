// Writes a recording: a canonical 44-byte RIFF header (mono, 16-bit PCM)
// followed by the samples. Hand-written because the format is fixed and
// tiny, and the file must stay a valid header from its first moment: the
// header goes to disk at once with both sizes 0, samples go through an
// 8 KiB buffer, and finalising writes the RIFF and data sizes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/result.hpp"

namespace bv::audio {

class WavWriter {
 public:
  static constexpr std::size_t header_bytes = 44;
  static constexpr std::size_t buffer_bytes = 8 * 1024;

  // Creates or truncates the file and writes the header; failures carry the
  // operating system's text.
  static Result<WavWriter> create(const std::filesystem::path& path, std::uint32_t sample_rate);

  WavWriter(WavWriter&&) noexcept = default;
  WavWriter& operator=(WavWriter&&) = delete;
  // A writer dropped without finalise() is finalised here, errors ignored.
  ~WavWriter();

  // False when the sample could not be written; the writer goes on.
  bool write_sample(std::int16_t sample);
  // Flushes the buffer, writes both sizes and closes the file.
  Status finalize();

 private:
  struct CloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  explicit WavWriter(std::unique_ptr<std::FILE, CloseFile> file);
  bool flush(std::FILE* file);

  std::unique_ptr<std::FILE, CloseFile> file_;
  std::vector<unsigned char> buffer_;
  std::uint64_t accepted_bytes_ = 0;  // samples taken so far, in bytes
};

// The header as it is first written: both sizes 0.
std::vector<unsigned char> initial_wav_header(std::uint32_t sample_rate);

// The RIFF and data sizes of a file in the writer's layout, from its length:
// whole samples only, and no more than 32 bits hold.
struct WavSizes {
  std::uint32_t riff = 0;
  std::uint32_t data = 0;
};
Result<WavSizes> wav_sizes_for_length(std::FILE* file);
Status write_wav_sizes(std::FILE* file, WavSizes sizes);

}  // namespace bv::audio

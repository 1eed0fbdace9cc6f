/*
 * Compares the sizes in a recording's header with those its length implies and writes only when
 * they differ, so a second run changes nothing. The arithmetic and the writing are shared with
 * WavWriter, which gives a repaired file the sizes finalize would have derived from that length.
 */
#include "audio/wav_repair.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "audio/wav_writer.hpp"
#include "platform/file_system.hpp"

namespace bv::audio {

namespace {

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

Error os_error() { return error(std::generic_category().message(errno != 0 ? errno : EIO)); }

std::uint32_t u32_at(const unsigned char* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// A format chunk of exactly 16 bytes puts "data" at 36 and its size at 40, the fixed offset
// written later; in another layout that write would hit other content.
bool is_our_layout(const std::array<unsigned char, WavWriter::header_bytes>& h) {
  return std::memcmp(&h[0], "RIFF", 4) == 0 && std::memcmp(&h[8], "WAVE", 4) == 0 &&
         std::memcmp(&h[12], "fmt ", 4) == 0 && u32_at(&h[16]) == 16 &&
         std::memcmp(&h[36], "data", 4) == 0;
}

}  // namespace

Result<bool> repair_wav_sizes(const std::filesystem::path& file) {
  errno = 0;
  std::unique_ptr<std::FILE, CloseFile> f(platform::open_file(file, "r+b"));
  if (!f) return os_error();
  std::array<unsigned char, WavWriter::header_bytes> header{};
  if (std::fread(header.data(), 1, header.size(), f.get()) != header.size() ||
      !is_our_layout(header)) {
    return false;
  }
  const auto sizes = wav_sizes_for_length(f.get());
  if (!sizes) return sizes.error();
  // A 1044-byte file cut off with zero sizes gets 1036 and 1000.
  if (u32_at(&header[4]) == sizes->riff && u32_at(&header[40]) == sizes->data) return false;
  if (auto written = write_wav_sizes(f.get(), *sizes); !written) return written.error();
  errno = 0;
  // Released first so the deleter cannot close it twice; checked because buffered writes may fail
  // only here.
  if (std::fclose(f.release()) != 0) return os_error();
  return true;
}

void repair_wav_files_in(const std::filesystem::path& folder) {
  std::error_code ec;
  // A folder that cannot be opened yields no entries.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::error_code type_error;
    if (entry.path().extension() != ".wav" || !entry.is_regular_file(type_error)) continue;
    (void)repair_wav_sizes(entry.path());
  }
}

}  // namespace bv::audio

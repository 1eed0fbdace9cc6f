#include "audio/wav_writer.hpp"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string>
#include <system_error>

#include "platform/file_system.hpp"

namespace bv::audio {

namespace {

// The RIFF size field holds 36 + data bytes in 32 bits; samples beyond that
// would wrap both sizes and leave a file no reader accepts.
constexpr std::uint64_t max_data_bytes =
    (std::numeric_limits<std::uint32_t>::max() - 36) & ~std::uint64_t{1};

void put_u32(unsigned char* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

void put_u16(unsigned char* at, std::uint16_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}

// The text of the failure just seen; a short write need not set errno.
Error last_os_error() { return error(std::generic_category().message(errno != 0 ? errno : EIO)); }

bool write_all(std::FILE* f, const unsigned char* data, std::size_t size) {
  return std::fwrite(data, 1, size, f) == size;
}

Status write_u32_at(std::FILE* f, long offset, std::uint32_t value) {
  unsigned char bytes[4];
  put_u32(bytes, value);
  errno = 0;
  if (std::fseek(f, offset, SEEK_SET) != 0 || !write_all(f, bytes, 4)) return last_os_error();
  return {};
}

// Sizes from the file's length, so they match what is on disk.
Status write_sizes(std::FILE* f) {
  auto sizes = wav_sizes_for_length(f);
  if (!sizes) return sizes.error();
  return write_wav_sizes(f, *sizes);
}

}  // namespace

Result<WavSizes> wav_sizes_for_length(std::FILE* file) {
  errno = 0;
  if (std::fseek(file, 0, SEEK_END) != 0) return last_os_error();
  long end = std::ftell(file);
  if (end < 0) return last_os_error();
  auto on_disk = static_cast<std::uint64_t>(end);
  std::uint64_t data = on_disk > WavWriter::header_bytes ? on_disk - WavWriter::header_bytes : 0;
  data = std::min<std::uint64_t>(data & ~std::uint64_t{1}, max_data_bytes);
  auto data_bytes = static_cast<std::uint32_t>(data);
  return WavSizes{36 + data_bytes, data_bytes};
}

Status write_wav_sizes(std::FILE* file, WavSizes sizes) {
  if (auto s = write_u32_at(file, 4, sizes.riff); !s) return s;
  return write_u32_at(file, 40, sizes.data);
}

std::vector<unsigned char> initial_wav_header(std::uint32_t sample_rate) {
  std::vector<unsigned char> h(WavWriter::header_bytes);
  auto tag = [&](std::size_t at, const char* four) {
    for (int i = 0; i < 4; ++i) h[at + i] = static_cast<unsigned char>(four[i]);
  };
  tag(0, "RIFF");
  put_u32(&h[4], 0);
  tag(8, "WAVE");
  tag(12, "fmt ");
  put_u32(&h[16], 16);
  put_u16(&h[20], 1);  // PCM
  put_u16(&h[22], 1);  // one channel
  put_u32(&h[24], sample_rate);
  put_u32(&h[28], sample_rate * 2);
  put_u16(&h[32], 2);
  put_u16(&h[34], 16);
  tag(36, "data");
  put_u32(&h[40], 0);
  return h;
}

Result<WavWriter> WavWriter::create(const std::filesystem::path& path, std::uint32_t sample_rate) {
  errno = 0;
  std::unique_ptr<std::FILE, CloseFile> file(platform::open_file(path, "wb"));
  if (!file) return last_os_error();
  // The writer buffers by itself; the stream's own buffer would only hide
  // write failures until later.
  std::setvbuf(file.get(), nullptr, _IONBF, 0);
  auto header = initial_wav_header(sample_rate);
  errno = 0;
  if (!write_all(file.get(), header.data(), header.size())) return last_os_error();
  return WavWriter(std::move(file));
}

WavWriter::WavWriter(std::unique_ptr<std::FILE, CloseFile> file) : file_(std::move(file)) {
  buffer_.reserve(buffer_bytes);
}

WavWriter::~WavWriter() {
  if (file_) (void)finalize();
}

bool WavWriter::write_sample(std::int16_t sample) {
  if (!file_ || accepted_bytes_ + 2 > max_data_bytes) return false;
  if (buffer_.size() + 2 > buffer_bytes && !flush(file_.get())) return false;
  auto bits = static_cast<std::uint16_t>(sample);
  buffer_.push_back(static_cast<unsigned char>(bits));
  buffer_.push_back(static_cast<unsigned char>(bits >> 8));
  accepted_bytes_ += 2;
  return true;
}

bool WavWriter::flush(std::FILE* file) {
  errno = 0;
  bool ok = write_all(file, buffer_.data(), buffer_.size());
  // What could not be written is dropped; the sizes come from the file
  // itself when it is finalised, so they match what is on disk.
  buffer_.clear();
  return ok;
}

Status WavWriter::finalize() {
  if (!file_) return error("the recording is already finished");
  auto file = std::move(file_);
  // Even when the last samples cannot be written (a full disk, say), the
  // sizes still go in, so what did reach the disk stays a readable file.
  Status result;
  if (!flush(file.get())) result = last_os_error();
  if (auto s = write_sizes(file.get()); !s && result) result = s;
  errno = 0;
  if (std::fclose(file.release()) != 0 && result) result = last_os_error();
  return result;
}

}  // namespace bv::audio

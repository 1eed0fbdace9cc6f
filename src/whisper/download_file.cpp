#include "whisper/download_file.hpp"

#include <cerrno>
#include <system_error>

#include "platform/file_system.hpp"

namespace bv::whisper {

namespace fs = std::filesystem;

namespace {
// Bodies arrive in chunks of 16 KiB at most; the C library's default buffer
// of 4 KiB would turn each into two writes. A buffer of 1 MiB turns 64 of
// them into one.
constexpr std::size_t write_buffer_bytes = std::size_t{1} << 20;
}  // namespace

DownloadFile::DownloadFile(fs::path path, std::FILE* file)
    : path_(std::move(path)), buffer_(new char[write_buffer_bytes]), file_(file) {
  std::setvbuf(file_.get(), buffer_.get(), _IOFBF, write_buffer_bytes);
}

Error errno_error() { return error(std::generic_category().message(errno)); }

Result<DownloadFile> DownloadFile::create(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
  errno = 0;
  std::FILE* file = platform::open_file(path, "wbx");
  if (file == nullptr) return errno_error();
  return DownloadFile(path, file);
}

DownloadFile::~DownloadFile() {
  if (kept_) return;
  file_.reset();
  std::error_code ignored;
  fs::remove(path_, ignored);
}

Status DownloadFile::write(std::string_view bytes) {
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
    return errno_error();
  }
  return {};
}

Status DownloadFile::keep_as(const fs::path& final_path) {
  errno = 0;
  if (std::fclose(file_.release()) != 0) return errno_error();
  std::error_code ec;
  fs::rename(path_, final_path, ec);
  if (ec) return error(ec.message());
  kept_ = true;
  return {};
}

}  // namespace bv::whisper

// A file being written from a download: removed again unless it was kept.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>

#include "base/result.hpp"

namespace bv::whisper {

class DownloadFile {
 public:
  static Result<DownloadFile> create(const std::filesystem::path& path);
  DownloadFile(DownloadFile&& other) noexcept
      : path_(std::move(other.path_)),
        buffer_(std::move(other.buffer_)),
        file_(std::move(other.file_)),
        kept_(other.kept_) {
    other.kept_ = true;
  }
  DownloadFile& operator=(DownloadFile&&) = delete;
  ~DownloadFile();

  Status write(std::string_view bytes);
  // Flushes, closes and renames the file to `final_path`.
  Status keep_as(const std::filesystem::path& final_path);

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  DownloadFile(std::filesystem::path path, std::FILE* file);

  std::filesystem::path path_;
  // The file's own buffer: it must outlive the file, which is closed first.
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<std::FILE, Closer> file_;
  bool kept_ = false;
};

// The description of the C library's current error.
Error errno_error();

}  // namespace bv::whisper

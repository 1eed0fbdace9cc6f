#include "stt/audio_file.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "http/body_text.hpp"
#include "platform/file_system.hpp"
#include "stt/text.hpp"
#include "text/path_text.hpp"

namespace bv::stt {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string os_error_text(int code) { return std::system_category().message(code); }

}  // namespace

Result<std::string> read_audio_file(std::string_view label, const std::string& audio_path) {
  const std::string lead(label);
  if (trim_white_space(audio_path).empty()) {
    return error(lead +
                 ": no audio file path was provided (recording may have failed to start or "
                 "finalize)");
  }
  auto unreadable = [&](int code) {
    return error(lead + ": could not read audio file '" + audio_path + "': " + os_error_text(code));
  };

  // A NUL would silently shorten the path the system sees.
  if (audio_path.find('\0') != std::string::npos) return unreadable(EINVAL);
  const std::filesystem::path path = text::path_of_utf8(audio_path);
  std::unique_ptr<std::FILE, FileCloser> file(platform::open_file(path, "rb"));
  if (!file) return unreadable(errno);
  // Read straight into place at the size the file has now, then whatever
  // it may have grown by since.
  std::error_code size_error;
  const auto size = std::filesystem::file_size(path, size_error);
  std::string bytes(size_error ? 0 : static_cast<std::size_t>(size), '\0');
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
  if (!std::ferror(file.get()) && !std::feof(file.get())) {
    char buffer[64 * 1024];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get())) {
      bytes.append(buffer, n);
    }
  }
  if (std::ferror(file.get())) return unreadable(errno);

  if (bytes.empty()) {
    return error(lead + ": audio file '" + audio_path +
                 "' is empty (0 bytes) — the recording captured no audio or was not finalized");
  }
  return bytes;
}

std::string upload_file_name(const std::string& audio_path) {
  const std::string name = text::utf8_of(text::path_of_utf8(audio_path).filename());
  if (name.empty() || name == "." || name == ".." || http::body_text(name) != name) {
    return "audio.wav";
  }
  return name;
}

}  // namespace bv::stt

// Files by their UTF-16 names, so that every name the user's folders can
// hold is reachable; the ANSI code page cannot spell them all.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <random>

#include "platform/file_system.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform {

namespace {

namespace fs = std::filesystem;
using windows_backend::error_text;
using windows_backend::wide;

Error last_error() { return error(windows_backend::last_error_text()); }

bool means_missing(DWORD code) {
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
}

// For the callers that report errno.
void set_errno_from(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      errno = ENOENT;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      errno = EACCES;
      break;
    default:
      errno = EIO;
  }
}

class Handle {
 public:
  explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  // Keeps the last error: a failure that led here is what the caller reports.
  ~Handle() {
    const DWORD code = ::GetLastError();
    (void)close();
    ::SetLastError(code);
  }
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE release() { return std::exchange(h_, INVALID_HANDLE_VALUE); }
  Status close() {
    if (!valid()) return {};
    if (!::CloseHandle(release())) return last_error();
    return {};
  }

 private:
  HANDLE h_;
};

// Others may read, replace or delete the file while it is open, as on a
// POSIX system.
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

class Win32WritableFile final : public WritableFile {
 public:
  explicit Win32WritableFile(HANDLE h) : handle_(h) {}

  Status write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(handle_.get(), bytes.data(), chunk, &written, nullptr)) return last_error();
      bytes.remove_prefix(written);
    }
    return {};
  }
  Status sync() override {
    if (!::FlushFileBuffers(handle_.get())) return last_error();
    return {};
  }
  Status close() override { return handle_.close(); }

 private:
  Handle handle_;
};

// Reads to the end, or stops once the file turns out longer than `max_bytes`
// (it may have grown since it was measured).
Result<FileContents> read_all(HANDLE h, std::uint64_t max_bytes) {
  FileContents out{FileContents::Found::bytes, {}};
  char buffer[64 * 1024];
  for (;;) {
    DWORD n = 0;
    if (!::ReadFile(h, buffer, sizeof buffer, &n, nullptr)) return last_error();
    if (n == 0) return out;
    if (out.bytes.size() + n > max_bytes) return FileContents{FileContents::Found::too_large, {}};
    out.bytes.append(buffer, n);
  }
}

class Win32FileSystem final : public FileSystem {
 public:
  Result<FileContents> read(const fs::path& file, std::uint64_t max_bytes) override {
    Handle h(::CreateFileW(file.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.valid()) {
      if (means_missing(::GetLastError())) return FileContents{};
      return last_error();
    }
    // Pipes, consoles and devices are not disk files.
    if (::GetFileType(h.get()) != FILE_TYPE_DISK) {
      return FileContents{FileContents::Found::not_regular, {}};
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h.get(), &size)) return last_error();
    if (static_cast<std::uint64_t>(size.QuadPart) > max_bytes) {
      return FileContents{FileContents::Found::too_large, {}};
    }
    return read_all(h.get(), max_bytes);
  }

  Status create_directories(const fs::path& dir) override {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return error(ec.message());
    return {};
  }

  // Windows files carry no mode bits: a file in the user's own folders is
  // already closed to other users by the folder's access list.
  Result<std::unique_ptr<WritableFile>> create_new(const fs::path& file,
                                                   std::optional<fs::perms>) override {
    HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, share_all, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD code = ::GetLastError();
      if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) {
        return std::unique_ptr<WritableFile>();
      }
      return error(error_text(code));
    }
    return std::unique_ptr<WritableFile>(std::make_unique<Win32WritableFile>(h));
  }

  Status rename(const fs::path& from, const fs::path& to) override {
    if (!::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return last_error();
    }
    return {};
  }

  Status remove(const fs::path& file) override {
    if (!::DeleteFileW(file.c_str())) return last_error();
    return {};
  }

  // A folder cannot be flushed on Windows; the rename's write-through
  // already waited for it to reach the disk.
  Status sync_directory(const fs::path&) override { return {}; }
};

}  // namespace

FileSystem& system_file_system() {
  static Win32FileSystem instance;
  return instance;
}

std::FILE* open_file(const std::filesystem::path& file, const char* mode) {
  return ::_wfopen(file.c_str(), wide(mode).c_str());
}

std::FILE* open_regular_file(const std::filesystem::path& file, bool& not_regular) {
  not_regular = false;
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    set_errno_from(::GetLastError());
    return nullptr;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    not_regular = true;
    return nullptr;
  }
  Handle h(::CreateFileW(file.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h.valid()) {
    set_errno_from(::GetLastError());
    return nullptr;
  }
  // Pipes, consoles and devices are not disk files.
  if (::GetFileType(h.get()) != FILE_TYPE_DISK) {
    not_regular = true;
    return nullptr;
  }
  const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h.get()), _O_RDONLY | _O_BINARY);
  if (fd < 0) return nullptr;
  (void)h.release();  // the descriptor owns it now
  std::FILE* stream = ::_fdopen(fd, "rb");
  if (!stream) ::_close(fd);
  return stream;
}

Result<fs::path> create_private_temp_dir(std::string_view prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return error(ec.message());
  // The user's temporary folder is private to the user; a folder made in it
  // inherits that.
  std::random_device entropy;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        base / (wide(prefix) + std::to_wstring(entropy()) + std::to_wstring(entropy() % 1000));
    if (::CreateDirectoryW(candidate.c_str(), nullptr)) return candidate;
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return last_error();
  }
  return error("could not create a temporary folder");
}

}  // namespace bv::platform

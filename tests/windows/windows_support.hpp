// What the Windows tests share: environment variables set for one test,
// and a private folder.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace bv::testing {

// Changes the variable for the whole process, and so for child processes started meanwhile. Nested
// scopes must end in reverse order, as locals do.
class ScopedWindowsEnv {
 public:
  ScopedWindowsEnv(std::wstring name, const std::optional<std::wstring>& value)
      : name_(std::move(name)) {
    wchar_t buffer[32767];
    // Read before the new value is set. A result of 0 leaves saved_ empty, and the destructor then
    // removes the variable.
    const DWORD n = GetEnvironmentVariableW(name_.c_str(), buffer, 32767);
    if (n > 0 && n < 32767) saved_ = std::wstring(buffer, n);
    set(value);
  }
  ~ScopedWindowsEnv() { set(saved_); }
  ScopedWindowsEnv(const ScopedWindowsEnv&) = delete;
  ScopedWindowsEnv& operator=(const ScopedWindowsEnv&) = delete;

 private:
  void set(const std::optional<std::wstring>& value) {
    // A null value deletes the variable.
    SetEnvironmentVariableW(name_.c_str(), value ? value->c_str() : nullptr);
  }
  std::wstring name_;
  std::optional<std::wstring> saved_;
};

class WindowsTempDir {
 public:
  WindowsTempDir() {
    std::random_device random;
    // The blank in the name makes every path below it need quoting on a command line.
    path_ = std::filesystem::temp_directory_path() /
            (L"bv test " + std::to_wstring(random()) + std::to_wstring(random()));
    std::filesystem::create_directories(path_);
  }
  ~WindowsTempDir() {
    // The error_code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WindowsTempDir(const WindowsTempDir&) = delete;
  WindowsTempDir& operator=(const WindowsTempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bv::testing

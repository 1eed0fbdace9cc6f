#include <string>

#include "platform/system.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform {

SystemFamily system_family() { return SystemFamily::windows; }

std::optional<std::filesystem::path> program_folder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::nullopt;
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path).parent_path();
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace bv::platform

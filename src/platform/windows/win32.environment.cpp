// The environment in UTF-16, so that no value is squeezed through the ANSI
// code page, and the per-user folders as the shell's known folders.
#include "platform/windows/win32.windows.hpp"
// After <windows.h>, which it needs.
#include <shlobj.h>

#include "platform/environment.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform {

using windows_backend::narrow;
using windows_backend::wide;

Status remove_environment_variable(const std::string& name) {
  if (!::SetEnvironmentVariableW(wide(name).c_str(), nullptr) &&
      ::GetLastError() != ERROR_ENVVAR_NOT_FOUND) {
    return error("could not remove " + name);
  }
  return {};
}

std::optional<std::string> environment_variable(const std::string& name) {
  const std::wstring key = wide(name);
  std::wstring value(256, L'\0');
  for (;;) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD n =
        ::GetEnvironmentVariableW(key.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) {
      if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (n < value.size()) {
      value.resize(n);
      return narrow(value);
    }
    value.resize(n);  // n counts the terminating zero when the buffer was short
  }
}

namespace {

std::optional<std::filesystem::path> known_folder(REFKNOWNFOLDERID id) {
  wchar_t* found = nullptr;
  const HRESULT hr = ::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &found);
  std::optional<std::filesystem::path> out;
  if (SUCCEEDED(hr) && found && *found) out = std::filesystem::path(found);
  ::CoTaskMemFree(found);
  return out;
}

}  // namespace

std::optional<std::filesystem::path> local_app_data_dir() {
  return known_folder(FOLDERID_LocalAppData);
}
std::optional<std::filesystem::path> roaming_app_data_dir() {
  return known_folder(FOLDERID_RoamingAppData);
}

}  // namespace bv::platform

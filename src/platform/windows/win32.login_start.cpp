// Start at login through the per-user Run key, which Windows reads at each
// logon: one value, named after the application identifier, holding the
// program's command line.
#include <string>

#include "platform/login_start.hpp"
#include "platform/windows/win32.command_line.hpp"
#include "platform/windows/win32.text.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform {

namespace {

using windows_backend::quoted_argument;
using windows_backend::wide;

constexpr const wchar_t* run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

std::wstring this_executable() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string failure(const std::string& what, LSTATUS status) {
  return what + " (error " + std::to_string(status) + ")";
}

}  // namespace

Status enable_login_start(const LoginStartEntry& entry) {
  const std::wstring program = this_executable();
  if (program.empty()) return error("could not find the program's own file");
  // Quoted always: an unquoted path with a blank would start whatever
  // program its first word names.
  std::wstring line = L"\"" + program + L"\"";
  for (const auto& argument : entry.arguments) line += L" " + quoted_argument(wide(argument));
  HKEY key = nullptr;
  LSTATUS status = ::RegCreateKeyExW(HKEY_CURRENT_USER, run_key, 0, nullptr, 0, KEY_SET_VALUE,
                                     nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return error(failure("could not open the Run key", status));
  status = ::RegSetValueExW(key, wide(entry.id).c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(line.c_str()),
                            static_cast<DWORD>((line.size() + 1) * sizeof(wchar_t)));
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS) return error(failure("could not write the Run key", status));
  return {};
}

Status disable_login_start(const LoginStartEntry& entry) {
  HKEY key = nullptr;
  LSTATUS status = ::RegOpenKeyExW(HKEY_CURRENT_USER, run_key, 0, KEY_SET_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND) return {};
  if (status != ERROR_SUCCESS) return error(failure("could not open the Run key", status));
  status = ::RegDeleteValueW(key, wide(entry.id).c_str());
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
    return error(failure("could not remove the Run key's entry", status));
  }
  return {};
}

bool login_start_enabled(const LoginStartEntry& entry) {
  return ::RegGetValueW(HKEY_CURRENT_USER, run_key, wide(entry.id).c_str(), RRF_RT_REG_SZ, nullptr,
                        nullptr, nullptr) == ERROR_SUCCESS;
}

}  // namespace bv::platform

// Starts a downloaded installer through the shell, as Explorer would: the
// shell honours what the installer's manifest asks for (a request for
// administrator rights brings up the consent prompt instead of failing),
// and an MSI package goes to msiexec, which installs it.
#include <objbase.h>
#include <shellapi.h>

#include <string>

#include "platform/process.hpp"
#include "platform/windows/win32.command_line.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform {

namespace {

using windows_backend::quoted_argument;
using windows_backend::wide;

bool is_msi(const std::filesystem::path& file) {
  std::wstring suffix = file.extension().wstring();
  for (auto& c : suffix) c = static_cast<wchar_t>(::towlower(c));
  return suffix == L".msi";
}

std::wstring joined(const std::vector<std::wstring>& words) {
  std::wstring line;
  for (const auto& word : words) {
    if (!line.empty()) line += L' ';
    line += quoted_argument(word);
  }
  return line;
}

// ShellExecuteW answers a number above 32 on success; at or below it, one
// of a few system error codes or its own SE_ERR_ codes.
std::string shell_error_text(INT_PTR code) {
  switch (code) {
    case SE_ERR_ACCESSDENIED:
      return windows_backend::error_text(ERROR_ACCESS_DENIED);
    case SE_ERR_NOASSOC:
    case SE_ERR_ASSOCINCOMPLETE:
      return "no program is registered to open the installer";
    case SE_ERR_SHARE:
      return windows_backend::error_text(ERROR_SHARING_VIOLATION);
    case SE_ERR_DLLNOTFOUND:
      return windows_backend::error_text(ERROR_DLL_NOT_FOUND);
    case SE_ERR_DDEBUSY:
    case SE_ERR_DDEFAIL:
    case SE_ERR_DDETIMEOUT:
      return "the shell could not hand the installer over";
    case 0:
      return windows_backend::error_text(ERROR_NOT_ENOUGH_MEMORY);
    default:
      return windows_backend::error_text(static_cast<DWORD>(code));
  }
}

}  // namespace

Status open_installer(const std::filesystem::path& installer,
                      const std::vector<std::string>& args) {
  std::vector<std::wstring> words;
  std::wstring program = installer.wstring();
  if (is_msi(installer)) {
    words = {L"/i", program};
    program = L"msiexec.exe";
  }
  for (const auto& arg : args) words.push_back(wide(arg));
  const std::wstring parameters = joined(words);
  // The shell may hand the file to extensions that need COM on this thread.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  const auto code = reinterpret_cast<INT_PTR>(::ShellExecuteW(
      nullptr, L"open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
  if (SUCCEEDED(com)) ::CoUninitialize();
  if (code <= 32) return error(shell_error_text(code));
  return {};
}

}  // namespace bv::platform

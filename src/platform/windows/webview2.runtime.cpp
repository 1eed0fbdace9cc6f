/*
 * Looks in the registry for an installed runtime and checks that its library is really on disk.
 * Each candidate key is read for a version and a folder, from which the library's path is put
 * together, and the first key that passes wins. A broken entry counts as no entry, so a bad
 * machine-wide one still lets the user's own be found.
 */
#include "platform/windows/webview2.runtime.hpp"

#include <system_error>

#include "platform/windows/win32.text.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform::windows_backend {

namespace {

// The Evergreen runtime's product code in EdgeUpdate.
constexpr const wchar_t* client_key =
    L"Microsoft\\EdgeUpdate\\Clients\\{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

// Asks for the size first and the text second. A missing value, one that is not a plain string and
// one too short for a single character all give nullopt.
std::optional<std::wstring> read_text(HKEY root, const std::wstring& key, const wchar_t* name) {
  DWORD bytes = 0;
  if (::RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      bytes < sizeof(wchar_t)) {
    return std::nullopt;
  }
  // The size is in bytes and includes the terminator: "1.2" reports 8 bytes, which makes four
  // characters here, and the trimming below brings them back to three.
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(bytes / sizeof(wchar_t));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return value;
}

std::optional<WebView2Runtime> runtime_under(HKEY root, const std::wstring& key) {
  const auto version = read_text(root, key, L"pv");
  const auto location = read_text(root, key, L"location");
  // An uninstalled runtime leaves its entry with an empty or zero version.
  if (!version || !location || version->empty() || *version == L"0.0.0.0") return std::nullopt;
  // The version is both a folder name and part of the result, so location C:\X with version 1.2
  // leads to C:\X\1.2\EBWebView\x64\EmbeddedBrowserWebView.dll.
  std::filesystem::path library = std::filesystem::path(*location) / *version / L"EBWebView" /
                                  L"x64" / L"EmbeddedBrowserWebView.dll";
  // With an error_code, an unreadable path counts as a missing file instead of throwing.
  std::error_code failed;
  if (!std::filesystem::is_regular_file(library, failed)) return std::nullopt;
  return WebView2Runtime{narrow(*version), std::move(library)};
}

}  // namespace

// A machine-wide runtime first, then the user's own, as the loader looks.
std::optional<WebView2Runtime> find_webview2_runtime() {
  const std::wstring machine = std::wstring(L"SOFTWARE\\WOW6432Node\\") + client_key;
  const std::wstring user = std::wstring(L"Software\\") + client_key;
  if (auto found = runtime_under(HKEY_LOCAL_MACHINE, machine)) return found;
  return runtime_under(HKEY_CURRENT_USER, user);
}

std::string missing_runtime_message(std::string_view product_name) {
  const std::string name(product_name);
  return name +
         " needs the Microsoft Edge WebView2 Runtime to show its windows, and it is not "
         "installed on this computer.\n\nDownload the Evergreen runtime from " +
         webview2_download_address + ", install it and start " + name + " again.";
}

}  // namespace bv::platform::windows_backend

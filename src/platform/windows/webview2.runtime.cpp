#include "platform/windows/webview2.runtime.hpp"

#include <system_error>

#include "platform/windows/win32.text.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform::windows_backend {

namespace {

// The Evergreen runtime's product code in EdgeUpdate's keys.
const std::wstring update_key = L"Microsoft\\EdgeUpdate\\";
const std::wstring runtime_product = L"{F3017226-FE2A-4295-8BDF-00C3A9A7E4C5}";

std::optional<std::wstring> read_text(HKEY root, const std::wstring& key, const wchar_t* name) {
  DWORD bytes = 0;
  if (::RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      bytes < sizeof(wchar_t)) {
    return std::nullopt;
  }
  std::wstring value(bytes / sizeof(wchar_t), L'\0');
  if (::RegGetValueW(root, key.c_str(), name, RRF_RT_REG_SZ, nullptr, value.data(), &bytes) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  value.resize(bytes / sizeof(wchar_t));
  while (!value.empty() && value.back() == L'\0') value.pop_back();
  return value;
}

std::optional<WebView2Runtime> runtime_in(const std::filesystem::path& version_folder,
                                          const std::wstring& version) {
  // An uninstalled runtime leaves its entry with an empty or zero version.
  if (version.empty() || version == L"0.0.0.0") return std::nullopt;
  std::filesystem::path library =
      version_folder / L"EBWebView" / L"x64" / L"EmbeddedBrowserWebView.dll";
  std::error_code failed;
  if (!std::filesystem::is_regular_file(library, failed)) return std::nullopt;
  return WebView2Runtime{narrow(version), std::move(library)};
}

// The client entry's version and folder; else the folder of that version
// which the updater's own state records.
std::optional<WebView2Runtime> runtime_under(HKEY root, const std::wstring& software) {
  const std::wstring clients = software + L"Clients\\" + runtime_product;
  const auto version = read_text(root, clients, L"pv");
  const auto location = read_text(root, clients, L"location");
  if (version && location) {
    if (auto found = runtime_in(std::filesystem::path(*location) / *version, *version)) {
      return found;
    }
  }
  const auto folder = read_text(root, software + L"ClientState\\" + runtime_product, L"EBWebView");
  if (!folder) return std::nullopt;
  const std::filesystem::path version_folder(*folder);
  return runtime_in(version_folder, version_folder.filename().wstring());
}

}  // namespace

// A machine-wide runtime first, then the user's own, as the loader looks.
std::optional<WebView2Runtime> find_webview2_runtime() {
  if (auto found = runtime_under(HKEY_LOCAL_MACHINE, L"SOFTWARE\\WOW6432Node\\" + update_key)) {
    return found;
  }
  return runtime_under(HKEY_CURRENT_USER, L"Software\\" + update_key);
}

std::string missing_runtime_message(std::string_view product_name) {
  const std::string name(product_name);
  return name +
         " needs the Microsoft Edge WebView2 Runtime to show its windows, and it is not "
         "installed on this computer.\n\nDownload the Evergreen runtime from " +
         webview2_download_address + ", install it and start " + name + " again.";
}

}  // namespace bv::platform::windows_backend

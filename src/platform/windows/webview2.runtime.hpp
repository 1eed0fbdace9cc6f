// Finding the WebView2 runtime as its loader documents it: the Evergreen
// runtime's client entry in the machine's or the user's EdgeUpdate keys,
// whose version ("pv") and folder ("location") name the runtime's client
// library, EmbeddedBrowserWebView.dll.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace bv::platform::windows_backend {

// Where Windows users get the runtime when it is missing.
inline constexpr const char* webview2_download_address =
    "https://go.microsoft.com/fwlink/p/?LinkId=2124703";

struct WebView2Runtime {
  std::string version;
  std::filesystem::path client_library;
};

// nullopt when no runtime is installed, or its files are not where its
// entry says.
std::optional<WebView2Runtime> find_webview2_runtime();

// What the program tells a user who has no runtime.
std::string missing_runtime_message(std::string_view product_name);

}  // namespace bv::platform::windows_backend

// The web views of the program: WebView2, created through the runtime's
// client library (webview2.runtime.hpp).
#pragma once

#include <filesystem>
#include <memory>

#include "base/result.hpp"
#include "platform/windows/webview2.runtime.hpp"
#include "platform/windows/win32.web_view.hpp"

namespace bv::platform::windows_backend {

// The engine keeps the pages' storage in `storage_dir`.
Result<std::unique_ptr<WebEngine>> open_webview2_engine(const WebView2Runtime& runtime,
                                                        const std::filesystem::path& storage_dir);

}  // namespace bv::platform::windows_backend

// The options the WebView2 environment is created with. The runtime asks
// the loader's caller for them; the version it must be compatible with is
// the runtime's own, as the program takes whatever runtime is installed.
#pragma once

#include <string>

#include "platform/windows/wasapi.com.hpp"
#include "platform/windows/webview2.abi.hpp"

namespace bv::platform::windows_backend::webview2 {

ComPtr<ICoreWebView2EnvironmentOptions> make_environment_options(const std::string& version);

}  // namespace bv::platform::windows_backend::webview2

// One WebView2 view: its controller, set up as the shell's pages need (the
// page origin served by its window, no other origin navigated to, no new
// windows, native message boxes for alert() and confirm()).
#pragma once

#include <memory>

#include "base/result.hpp"
#include "platform/windows/wasapi.com.hpp"
#include "platform/windows/webview2.abi.hpp"
#include "platform/windows/win32.web_view.hpp"

namespace bv::platform::windows_backend::webview2 {

Result<std::unique_ptr<WebView>> make_view(ICoreWebView2Environment* environment,
                                           ICoreWebView2Controller* controller,
                                           const WebViewSetup& setup);

}  // namespace bv::platform::windows_backend::webview2

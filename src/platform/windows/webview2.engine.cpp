#include "platform/windows/webview2.engine.hpp"

namespace bv::platform::windows_backend {

Result<std::unique_ptr<WebEngine>> open_webview2_engine(const WebView2Runtime& runtime,
                                                        const std::filesystem::path&) {
  return error("WebView2 " + runtime.version + " was found, but this build cannot start it yet");
}

}  // namespace bv::platform::windows_backend

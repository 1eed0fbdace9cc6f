#include "platform/windows/webview2.engine.hpp"
#include "platform/windows/webview2.runtime.hpp"
#include "platform/windows/win32.dpi.hpp"
#include "platform/windows/win32.shell.hpp"

namespace bv::platform {

// Without the runtime no window could show anything: the user is told in a
// message box (a program without a console has no other voice) and the
// start fails before any window exists.
Result<std::unique_ptr<Shell>> create_shell(ShellOptions options) {
  using namespace windows_backend;
  become_dpi_aware();
  const auto runtime = find_webview2_runtime();
  if (!runtime) {
    show_error_box(options.product_name, missing_runtime_message(options.product_name));
    return error("the Microsoft Edge WebView2 Runtime is not installed");
  }
  auto engine = open_webview2_engine(*runtime, options.storage_dir);
  if (!engine) {
    show_error_box(options.product_name, engine.message());
    return engine.error();
  }
  return std::unique_ptr<Shell>(create_shell_with(std::move(options), std::move(*engine)));
}

}  // namespace bv::platform

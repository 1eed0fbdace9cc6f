#include "platform/windows/win32.windows.hpp"
// After <windows.h>, which it needs.
#include <shellapi.h>

#include "platform/link_opener.hpp"
#include "platform/windows/win32.shell.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform::windows_backend {

namespace {

class ShellLinkOpener final : public LinkOpener {
 public:
  Status open_link(const std::string& url) override {
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", wide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute's own convention: above 32 is success.
    if (result <= 32) return error("could not open the link: " + last_error_text());
    return {};
  }
};

}  // namespace

std::unique_ptr<LinkOpener> create_link_opener() { return std::make_unique<ShellLinkOpener>(); }

}  // namespace bv::platform::windows_backend

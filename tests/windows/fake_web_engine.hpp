// A stand-in for WebView2 behind the shell's web-view seam: each view is a
// plain child window that records what the shell asks of it, and a test
// plays its page, sending requests to the origin as the runtime would.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/windows/win32.web_view.hpp"

namespace bv::testing {

using platform::windows_backend::PageRequest;
using platform::windows_backend::PageResponse;
using platform::windows_backend::WebEngine;
using platform::windows_backend::WebView;
using platform::windows_backend::WebViewCreated;
using platform::windows_backend::WebViewSetup;

struct FakePage {
  WebViewSetup setup;
  HWND child = nullptr;
  RECT bounds{};
  bool visible = true;

  // The page's request, answered now or later (on the UI thread).
  void request(PageRequest request, std::optional<PageResponse>& answer) {
    setup.host->serve(std::move(request), [&answer](PageResponse r) { answer = std::move(r); });
  }
};

class FakeWebView final : public WebView {
 public:
  explicit FakeWebView(FakePage& page) : page_(page) {
    page_.child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                  page_.setup.parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  ~FakeWebView() override {
    if (page_.child) DestroyWindow(page_.child);
    page_.child = nullptr;
  }
  void set_bounds(const RECT& bounds) override {
    page_.bounds = bounds;
    MoveWindow(page_.child, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, TRUE);
  }
  void set_visible(bool visible) override { page_.visible = visible; }

 private:
  FakePage& page_;
};

// Views come at once; `failure` makes every view fail as the runtime can.
class FakeWebEngine final : public WebEngine {
 public:
  explicit FakeWebEngine(std::map<std::string, FakePage>& pages,
                         std::optional<std::string> failure = std::nullopt)
      : pages_(pages), failure_(std::move(failure)) {}

  void create_view(WebViewSetup setup, WebViewCreated created) override {
    if (failure_) return created(bv::error(*failure_));
    const std::string url = setup.url;
    FakePage& page = pages_[url.substr(url.rfind('/') + 1)];
    page.setup = std::move(setup);
    created(std::unique_ptr<WebView>(std::make_unique<FakeWebView>(page)));
  }

 private:
  std::map<std::string, FakePage>& pages_;
  std::optional<std::string> failure_;
};

}  // namespace bv::testing

// The seam between a window of the shell and the web engine that draws its
// page: the shell's windows, requests and messages are plain Win32 and
// tested in wine with a stand-in engine; the WebView2 engine behind it
// (webview2.*) needs the runtime, which only a real Windows has.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/windows/win32.windows.hpp"

namespace bv::platform::windows_backend {

// A page's request to the pages' own origin.
struct PageRequest {
  std::string method;  // "GET", "POST", …
  std::string url;     // the whole address
  // The request's body; nullopt when it could not be read.
  std::optional<std::string> body;
};

struct PageResponse {
  int status = 200;
  std::string reason;
  std::string mime_type;
  std::string bytes;
  // Sent as the response's Content-Security-Policy when not empty.
  std::string content_security_policy;
};

// Answers one request; called at most once, on the UI thread.
using PageResponder = std::function<void(PageResponse)>;

enum class ScriptDialog { alert, confirm };

// What a web view tells the window it is in. Called on the UI thread.
class WebViewHost {
 public:
  virtual ~WebViewHost() = default;
  // A request of the page to its own origin (the engine passes on no other).
  virtual void serve(PageRequest request, PageResponder respond) = 0;
  // The page's first document has been shown: the window may appear
  // without showing an empty view first.
  virtual void page_shown() = 0;
  // The page's alert() or confirm(); true when the user confirmed.
  virtual bool show_script_dialog(ScriptDialog kind, std::string_view message) = 0;
};

// One web view, a child of its window. Used on the UI thread only.
class WebView {
 public:
  virtual ~WebView() = default;
  // Fills this part of the parent's client area (physical pixels).
  virtual void set_bounds(const RECT& bounds) = 0;
  virtual void set_visible(bool visible) = 0;
};

struct WebViewSetup {
  HWND parent = nullptr;
  // The origin the page is served from ("https://host", no slash) and the
  // page's address on it.
  std::string origin;
  std::string url;
  // Runs in every document before the page's own scripts.
  std::string start_script;
  // The view paints nothing where the page paints nothing.
  bool transparent = false;
  WebViewHost* host = nullptr;
};

using WebViewCreated = std::function<void(Result<std::unique_ptr<WebView>>)>;

// Makes the web views of every window.
class WebEngine {
 public:
  virtual ~WebEngine() = default;
  // Creates a view and loads its page; `created` is called once, on the UI
  // thread, maybe before this returns.
  virtual void create_view(WebViewSetup setup, WebViewCreated created) = 0;
};

}  // namespace bv::platform::windows_backend

/*
 * Wraps one WebView2 controller as a view whose pages are served by the host instead of a network.
 * make_view takes the controller, builds a View and starts it: settings first, then the handlers
 * for requests, navigation and dialogs, and the first navigation last. From then on the runtime
 * drives everything through those handlers, which pass requests, dialogs and the first finished
 * page to the host in the setup. Request answers may come late, so each holds its own references
 * to what it needs.
 */
#include "platform/windows/webview2.view.hpp"

#include <shlwapi.h>

#include <cstdio>
#include <string>

#include "platform/windows/webview2.com.hpp"

namespace bv::platform::windows_backend::webview2 {

namespace {

// Far more than any message the pages send; a runaway page is refused.
constexpr std::size_t most_body_bytes = std::size_t{64} << 20;

std::string hresult_text(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
  return text;
}

// nullopt when the body is too long or cannot be read.
std::optional<std::string> read_stream(IStream* stream) {
  std::string body;
  // A request without a body has no stream; that is an empty body, not a failure.
  if (!stream) return body;
  char chunk[16384];
  ULONG got = 0;
  HRESULT result = S_OK;
  // S_FALSE marks a short read at the end of the stream and may still carry data. For 20000 bytes
  // the first read brings 16384; if the second brings 3616 with S_FALSE, they are kept and the
  // loop stops.
  while ((result = stream->Read(chunk, sizeof chunk, &got)) == S_OK || (result == S_FALSE && got)) {
    body.append(chunk, got);
    // Checked after each chunk, so exactly 64 MiB (67108864 bytes) still passes and a longer body
    // is dropped at most one chunk beyond it.
    if (body.size() > most_body_bytes) return std::nullopt;
    if (result == S_FALSE) break;
  }
  if (FAILED(result)) return std::nullopt;
  return body;
}

// A getter that fails leaves its field as PageRequest made it. The body tells two cases apart:
// empty when the request has none, nullopt when it could not be read or was too long.
PageRequest request_of(ICoreWebView2WebResourceRequest* request) {
  PageRequest page;
  LPWSTR text = nullptr;
  if (SUCCEEDED(request->get_Uri(&text))) page.url = take_string(text);
  // take_string has freed the first buffer, so the pointer is cleared before it is used again.
  text = nullptr;
  if (SUCCEEDED(request->get_Method(&text))) page.method = take_string(text);
  ComPtr<IStream> content;
  page.body =
      SUCCEEDED(request->get_Content(content.out())) ? read_stream(content.get()) : std::nullopt;
  return page;
}

// Headers are joined by CRLF with none after the last. The policy line is left out when empty, and
// no-store keeps the browser from caching answers.
std::wstring headers_of(const PageResponse& response) {
  std::string headers = "Content-Type: " + response.mime_type;
  if (!response.content_security_policy.empty()) {
    headers += "\r\nContent-Security-Policy: " + response.content_security_policy;
  }
  headers += "\r\nCache-Control: no-store";
  return wide(headers);
}

class View final : public WebView {
 public:
  View(ComPtr<ICoreWebView2Environment> environment, ComPtr<ICoreWebView2Controller> controller,
       ComPtr<ICoreWebView2> web_view, WebViewSetup setup)
      : environment_(std::move(environment)),
        controller_(std::move(controller)),
        web_view_(std::move(web_view)),
        setup_(std::move(setup)) {}
  // The destructor's body runs before the members are released, so the controller is still held
  // when it is told to close.
  ~View() override { controller_->Close(); }

  Status start();
  void set_bounds(const RECT& bounds) override { controller_->put_Bounds(bounds); }
  void set_visible(bool visible) override { controller_->put_IsVisible(visible ? TRUE : FALSE); }

 private:
  Status configure();
  Status connect_requests();
  Status connect_navigation();
  Status connect_dialogs();

  ComPtr<ICoreWebView2Environment> environment_;
  ComPtr<ICoreWebView2Controller> controller_;
  ComPtr<ICoreWebView2> web_view_;
  WebViewSetup setup_;
  // Set by the first completed navigation, so the host hears page_shown at most once per view.
  bool shown_ = false;
};

// Any success code passes, S_FALSE included; a failure becomes a message that names the step.
Status check(HRESULT result, const char* what) {
  if (SUCCEEDED(result)) return {};
  return error(std::string("WebView2 could not ") + what + " (" + hresult_text(result) + ")");
}

Status View::configure() {
  ComPtr<ICoreWebView2Settings> settings;
  if (auto s = check(web_view_->get_Settings(settings.out()), "give its settings"); !s) return s;
  // Web messages, host objects and the browser's own dialogs, menus and
  // tools stay off: the pages reach the core through their requests only.
  settings->put_IsWebMessageEnabled(FALSE);
  settings->put_AreHostObjectsAllowed(FALSE);
  // With the default dialogs off, the runtime raises ScriptDialogOpening instead, which
  // connect_dialogs relies on to hand them to the host.
  settings->put_AreDefaultScriptDialogsEnabled(FALSE);
  settings->put_AreDevToolsEnabled(FALSE);
  settings->put_IsStatusBarEnabled(FALSE);
  settings->put_IsZoomControlEnabled(FALSE);
  if (setup_.transparent) {
    ComPtr<ICoreWebView2Controller2> controller2;
    // The background colour belongs to a later controller interface. A runtime without it keeps
    // its default background, and the view still starts.
    if (SUCCEEDED(controller_->QueryInterface(iid_controller2, controller2.out_void()))) {
      controller2->put_DefaultBackgroundColor(Color{0, 0, 0, 0});
    }
  }
  return {};
}

// Gives the request its response but does not finish the deferral; the caller does that
// afterwards. If the response cannot be created, none is set.
void answer(ICoreWebView2Environment* environment, ICoreWebView2WebResourceRequestedEventArgs* args,
            PageResponse response) {
  ComPtr<IStream> content;
  *content.out() = ::SHCreateMemStream(reinterpret_cast<const BYTE*>(response.bytes.data()),
                                       static_cast<UINT>(response.bytes.size()));
  ComPtr<ICoreWebView2WebResourceResponse> made;
  if (SUCCEEDED(environment->CreateWebResourceResponse(content.get(), response.status,
                                                       wide(response.reason).c_str(),
                                                       headers_of(response).c_str(), made.out()))) {
    args->put_Response(made.get());
  }
}

// Every request to the page origin is answered by the window, maybe later
// (a page waiting for events): the runtime waits on a deferral meanwhile.
Status View::connect_requests() {
  const std::wstring filter = wide(setup_.origin + "/*");
  if (auto s =
          check(web_view_->AddWebResourceRequestedFilter(filter.c_str(), web_resource_context_all),
                "filter its requests");
      !s) {
    return s;
  }
  auto handler = make_handler<WebResourceRequestedHandler, ICoreWebView2*,
                              ICoreWebView2WebResourceRequestedEventArgs*>(
      iid_web_resource_requested_handler,
      [this](ICoreWebView2*, ICoreWebView2WebResourceRequestedEventArgs* args) {
        ComPtr<ICoreWebView2WebResourceRequest> request;
        ComPtr<ICoreWebView2Deferral> deferral;
        // Without the request or the deferral there is nothing to serve later, so the event
        // returns with no response set.
        if (FAILED(args->get_Request(request.out())) || FAILED(args->GetDeferral(deferral.out()))) {
          return S_OK;
        }
        // The event's arguments are lent for the call only; the added reference keeps them usable
        // until the host answers.
        auto held_args =
            std::make_shared<ComPtr<ICoreWebView2WebResourceRequestedEventArgs>>(retain(args));
        auto held_deferral = std::make_shared<ComPtr<ICoreWebView2Deferral>>(std::move(deferral));
        // The answer may come after the view is gone; it holds what it uses.
        auto held_environment =
            std::make_shared<ComPtr<ICoreWebView2Environment>>(retain(environment_.get()));
        setup_.host->serve(request_of(request.get()),
                           [held_environment, held_args, held_deferral](PageResponse response) {
                             // The response must be set before Complete, which tells the runtime
                             // to carry on with whatever the arguments hold by then.
                             answer(held_environment->get(), held_args->get(), std::move(response));
                             (*held_deferral)->Complete();
                           });
        return S_OK;
      });
  // The token would serve to remove the handler; none is removed singly, so it is not kept.
  EventRegistrationToken token{};
  return check(web_view_->add_WebResourceRequested(handler.get(), &token), "take its requests");
}

// The slash ends the origin, so a longer host that merely begins the same does not match. For an
// origin O, "O/index" passes, while "O.other/index" and a bare "O" do not.
bool on_page_origin(const std::string& origin, const std::string& uri) {
  return uri.rfind(origin + "/", 0) == 0 || uri == "about:blank";
}

// A view may never leave the page origin: the bridge trusts whatever page
// the views show. Links the pages open go to the user's browser instead.
Status View::connect_navigation() {
  auto starting = make_handler<NavigationStartingHandler, ICoreWebView2*,
                               ICoreWebView2NavigationStartingEventArgs*>(
      iid_navigation_starting_handler,
      [this](ICoreWebView2*, ICoreWebView2NavigationStartingEventArgs* args) {
        LPWSTR uri = nullptr;
        // An address that cannot be read becomes empty, which is not on the page origin, so that
        // navigation is cancelled too.
        const std::string address = SUCCEEDED(args->get_Uri(&uri)) ? take_string(uri) : "";
        if (!on_page_origin(setup_.origin, address)) args->put_Cancel(TRUE);
        return S_OK;
      });
  auto completed = make_handler<NavigationCompletedHandler, ICoreWebView2*,
                                ICoreWebView2NavigationCompletedEventArgs*>(
      iid_navigation_completed_handler,
      [this](ICoreWebView2*, ICoreWebView2NavigationCompletedEventArgs*) {
        // The flag is set before the host is called, so a completion arriving during page_shown
        // would not report again. The navigation's outcome is not looked at.
        if (!shown_) {
          shown_ = true;
          setup_.host->page_shown();
        }
        return S_OK;
      });
  auto new_window = make_handler<NewWindowRequestedHandler, ICoreWebView2*,
                                 ICoreWebView2NewWindowRequestedEventArgs*>(
      iid_new_window_requested_handler,
      [](ICoreWebView2*, ICoreWebView2NewWindowRequestedEventArgs* args) {
        args->put_Handled(TRUE);
        return S_OK;
      });
  EventRegistrationToken token{};
  if (auto s = check(web_view_->add_NavigationStarting(starting.get(), &token), "guard navigation");
      !s) {
    return s;
  }
  if (auto s =
          check(web_view_->add_NavigationCompleted(completed.get(), &token), "report navigation");
      !s) {
    return s;
  }
  return check(web_view_->add_NewWindowRequested(new_window.get(), &token), "refuse new windows");
}

Status View::connect_dialogs() {
  auto opening = make_handler<ScriptDialogOpeningHandler, ICoreWebView2*,
                              ICoreWebView2ScriptDialogOpeningEventArgs*>(
      iid_script_dialog_opening_handler,
      [this](ICoreWebView2*, ICoreWebView2ScriptDialogOpeningEventArgs* args) {
        ScriptDialogKind kind = dialog_alert;
        LPWSTR message = nullptr;
        // The message is asked for only once the kind is known, so an early return leaves no
        // string to free.
        if (FAILED(args->get_Kind(&kind)) || FAILED(args->get_Message(&message))) return S_OK;
        const std::string text = take_string(message);
        // An alert has no answer to pass back. A confirm is accepted only when the host returns
        // true; left unaccepted, it gives the page false. Other kinds are neither shown nor
        // accepted.
        if (kind == dialog_alert) {
          setup_.host->show_script_dialog(ScriptDialog::alert, text);
        } else if (kind == dialog_confirm &&
                   setup_.host->show_script_dialog(ScriptDialog::confirm, text)) {
          args->Accept();
        }
        return S_OK;
      });
  EventRegistrationToken token{};
  return check(web_view_->add_ScriptDialogOpening(opening.get(), &token), "show dialogs");
}

// Stops at the first step that fails. The steps must come before Navigate: settings take effect
// from the next navigation, and the first page's own requests already need the filter and handler.
Status View::start() {
  for (auto step : {&View::configure, &View::connect_requests, &View::connect_navigation,
                    &View::connect_dialogs}) {
    if (auto s = (this->*step)(); !s) return s;
  }
  // The script runs in each new document ahead of the page's own scripts. No completion handler is
  // passed, so its registration is not reported.
  if (!setup_.start_script.empty()) {
    web_view_->AddScriptToExecuteOnDocumentCreated(wide(setup_.start_script).c_str(), nullptr);
  }
  // Success means the navigation was begun; its end arrives through NavigationCompleted.
  return check(web_view_->Navigate(wide(setup_.url).c_str()), "open the page");
}

}  // namespace

// Both pointers are borrowed and gain references of the view's own; the setup is copied, so the
// caller's stays whole.
Result<std::unique_ptr<WebView>> make_view(ICoreWebView2Environment* environment,
                                           ICoreWebView2Controller* controller,
                                           const WebViewSetup& setup) {
  ComPtr<ICoreWebView2> web_view;
  if (auto s = check(controller->get_CoreWebView2(web_view.out()), "give its view"); !s) {
    return s.error();
  }
  auto view =
      std::make_unique<View>(retain(environment), retain(controller), std::move(web_view), setup);
  // On failure the view is destroyed on return, and its destructor closes the controller.
  if (auto s = view->start(); !s) return s.error();
  return std::unique_ptr<WebView>(std::move(view));
}

}  // namespace bv::platform::windows_backend::webview2

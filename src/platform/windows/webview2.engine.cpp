// The WebView2 engine: one environment for every view, created through the
// runtime's client library as the runtime's own loader does (its
// CreateWebViewEnvironmentWithOptionsInternal export, for an installed
// runtime), with the pages' storage folder as its user data folder. The
// environment arrives asynchronously, from the UI thread's message loop;
// views asked for before then wait for it.
#include "platform/windows/webview2.engine.hpp"

#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/windows/webview2.com.hpp"
#include "platform/windows/webview2.options.hpp"
#include "platform/windows/webview2.view.hpp"

namespace bv::platform::windows_backend {

namespace {

using namespace webview2;

// The client library's entry: whether the caller is a loader of its own,
// the kind of runtime (0, installed), the user data folder, the options
// and the completion handler.
using CreateEnvironment =
    HRESULT(STDAPICALLTYPE*)(BOOL, int, PCWSTR, ICoreWebView2EnvironmentOptions*,
                             ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*);
constexpr int installed_runtime = 0;

// Formats the code as eight hex digits, so E_FAIL with "start" reads "WebView2 could not start
// (0x80004005)". The text takes 11 characters with its terminator, within the 16 of the buffer.
std::string failure(const char* what, HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lx", static_cast<unsigned long>(result));
  return std::string("WebView2 could not ") + what + " (" + code + ")";
}

// Holds the one environment and turns each request for a view into a controller made from it. A
// request goes one of three ways: refused with the stored failure, queued while the environment is
// still awaited, or passed straight to make_controller.
class WebView2Engine final : public WebEngine {
 public:
  ~WebView2Engine() override { environment_.reset(); }

  Status start(CreateEnvironment create, const WebView2Runtime& runtime,
               const std::filesystem::path& storage_dir);
  void create_view(WebViewSetup setup, WebViewCreated created) override;

 private:
  // A request with its callback, kept together while it waits for the environment and again while
  // it waits for its controller.
  struct Pending {
    WebViewSetup setup;
    WebViewCreated created;
  };
  void environment_arrived(HRESULT result, ICoreWebView2Environment* environment);
  void make_controller(WebViewSetup setup, WebViewCreated created);

  // Empty, like environment_failure_, until environment_arrived runs, which sets exactly one of
  // the two. create_view reads that pair to tell waiting from failed.
  ComPtr<ICoreWebView2Environment> environment_;
  std::optional<std::string> environment_failure_;
  std::vector<Pending> pending_;
};

// Success means only that the runtime accepted the call; whether an environment exists is known
// once environment_arrived runs.
Status WebView2Engine::start(CreateEnvironment create, const WebView2Runtime& runtime,
                             const std::filesystem::path& storage_dir) {
  // Taking an error_code keeps create_directories from throwing; the start goes on whatever it
  // holds.
  std::error_code made;
  std::filesystem::create_directories(storage_dir, made);
  auto options = make_environment_options(runtime.version);
  auto done = make_handler<ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
                           ICoreWebView2Environment*>(
      iid_environment_completed, [this](HRESULT result, ICoreWebView2Environment* environment) {
        environment_arrived(result, environment);
        return S_OK;
      });
  const HRESULT result =
      create(TRUE, installed_runtime, storage_dir.wstring().c_str(), options.get(), done.get());
  if (FAILED(result)) return error(failure("start", result));
  return {};
}

// Settles the engine's state first and replays the queue after it, since create_view would
// otherwise put each request back in the queue.
void WebView2Engine::environment_arrived(HRESULT result, ICoreWebView2Environment* environment) {
  if (SUCCEEDED(result) && environment) {
    // The runtime only lends the pointer for the length of the call, so a reference of the
    // engine's own is added.
    environment_ = retain(environment);
  } else {
    environment_failure_ = failure("start", result);
  }
  // The queue is emptied before the loop, so a callback that asks for another view cannot change
  // the vector being walked. With two requests waiting, both go through create_view again in the
  // order they came.
  for (auto& waiting : std::exchange(pending_, {})) {
    create_view(std::move(waiting.setup), std::move(waiting.created));
  }
}

void WebView2Engine::create_view(WebViewSetup setup, WebViewCreated created) {
  // Here the callback runs before create_view returns, so callers must be ready for an answer
  // during the call.
  if (environment_failure_) return created(error(*environment_failure_));
  if (!environment_) {
    pending_.push_back({std::move(setup), std::move(created)});
    return;
  }
  make_controller(std::move(setup), std::move(created));
}

void WebView2Engine::make_controller(WebViewSetup setup, WebViewCreated created) {
  // Read before setup is moved into the shared state on the next line.
  const HWND parent = setup.parent;
  // Shared because two paths need the callback: the completion handler, which may run after this
  // function has returned, and the immediate failure below.
  auto shared = std::make_shared<Pending>(Pending{std::move(setup), std::move(created)});
  auto done = make_handler<ICoreWebView2CreateCoreWebView2ControllerCompletedHandler, HRESULT,
                           ICoreWebView2Controller*>(
      iid_controller_completed, [this, shared](HRESULT result, ICoreWebView2Controller* made) {
        if (FAILED(result) || !made) {
          shared->created(error(failure("create a view", result)));
        } else {
          shared->created(make_view(environment_.get(), made, shared->setup));
        }
        return S_OK;
      });
  const HRESULT result = environment_->CreateCoreWebView2Controller(parent, done.get());
  if (FAILED(result)) shared->created(error(failure("create a view", result)));
}

}  // namespace

// Returns the engine while its environment is still on the way; the caller can ask for views at
// once, but the thread must run its message loop for them to appear.
Result<std::unique_ptr<WebEngine>> open_webview2_engine(const WebView2Runtime& runtime,
                                                        const std::filesystem::path& storage_dir) {
  // The views and their handlers live in the UI thread's apartment.
  const HRESULT apartment = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // RPC_E_CHANGED_MODE means the thread already joined COM under another model, which is accepted.
  // A thread already in this apartment gets S_FALSE, which counts as success.
  if (FAILED(apartment) && apartment != RPC_E_CHANGED_MODE) {
    return error(failure("join the UI thread's apartment", apartment));
  }
  // The altered search path makes Windows look for the library's own dependencies beside it, in
  // the runtime's folder, and calls for an absolute path.
  HMODULE client = ::LoadLibraryExW(runtime.client_library.wstring().c_str(), nullptr,
                                    LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!client) {
    return error("WebView2 " + runtime.version + " could not be loaded: " + last_error_text());
  }
  // The step through void* keeps the compiler from warning about a cast between unlike function
  // types.
  auto create = reinterpret_cast<CreateEnvironment>(reinterpret_cast<void*>(
      ::GetProcAddress(client, "CreateWebViewEnvironmentWithOptionsInternal")));
  if (!create) return error("WebView2 " + runtime.version + " has no entry this program knows");
  auto engine = std::make_unique<WebView2Engine>();
  if (auto s = engine->start(create, runtime, storage_dir); !s) return s.error();
  return std::unique_ptr<WebEngine>(std::move(engine));
}

}  // namespace bv::platform::windows_backend

// The Win32 shell in wine, with a stand-in web view behind its seam: the
// windows it creates, the pill that never takes the focus, placement,
// opacity and drag, a page's message through the real page transport and
// router, and the loop's end.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/dispatcher.hpp"
#include "bridge/page_protocol.hpp"
#include "bridge/page_router.hpp"
#include "bridge/page_transport.hpp"
#include "pill/placement.hpp"
#include "platform/windows/win32.shell.hpp"
#include "runtime/thread_pool.hpp"
#include "windows/fake_web_engine.hpp"

namespace bv {
namespace {

using namespace std::chrono_literals;
using platform::WindowConfig;
using platform::windows_backend::page_origin;
using platform::windows_backend::Win32AppWindow;
using platform::windows_backend::Win32Shell;
using testing::FakePage;
using testing::FakeWebEngine;
using testing::PageResponse;

// The two windows as the program configures them.
WindowConfig main_config() {
  // The label is the key for `app_window()`, and the page name is the key under which the fake
  // engine files the view in `pages_`, so "main" and "index.html" have to match what the tests
  // look up.
  WindowConfig w;
  w.label = "main";
  w.page = "index.html";
  w.title = "Borvanta Voice";
  w.width = 820;
  w.height = 650;
  w.min_width = 700;
  w.min_height = 520;
  w.centered = true;
  w.decorations = false;
  return w;
}

// Several tests rest on these flags: `resizable` off leaves out WS_THICKFRAME, `skip_taskbar`
// gives WS_EX_TOOLWINDOW, and `closable` off makes the window refuse WM_CLOSE.
WindowConfig pill_config() {
  WindowConfig w;
  w.label = "pill";
  w.page = "pill.html";
  w.title = "Borvanta Voice";
  w.width = 160;
  w.height = 44;
  w.resizable = false;
  w.decorations = false;
  w.transparent = true;
  w.focused = false;
  w.always_on_top = true;
  w.skip_taskbar = true;
  w.shadow = false;
  w.closable = false;
  return w;
}

// Handles the thread's messages until `done` holds or the limit passes.
bool pump_until(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tested before any message is handled, so one that already holds returns true
  // at once. It is tested again after the queue has been drained, not after each message.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Wakes for new input or after 20 ms, so a condition that another thread or the clock makes
    // true is noticed without a message to announce it.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return true;
}

// Lets the thread handle what is already on its way to it, input and the
// window manager's answers included: a message posted to itself comes back
// before input that came earlier, so the queue must also be empty, a few
// rounds over.
void settle() {
  constexpr UINT sentinel = WM_APP + 99;
  for (int round = 0; round < 3; ++round) {
    PostThreadMessageW(GetCurrentThreadId(), sentinel, 0, 0);
    bool back = false;
    MSG msg;
    // Until the sentinel is back the first half keeps the loop going. After that the loop lasts as
    // long as the queue still holds something, and the look uses PM_NOREMOVE so that the message
    // stays for the body to take.
    while (!back || PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // An endless wait is acceptable here because the sentinel has been posted to this same
        // thread and will end it.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        continue;
      }
      // A message posted to a thread carries no window. Checking for that keeps a window's own
      // message with the same number from being taken for the sentinel.
      if (msg.message == sentinel && !msg.hwnd) {
        back = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

platform::ShellOptions options() {
  platform::ShellOptions o;
  o.application_name = "borvanta-voice";
  o.product_name = "Borvanta Voice";
  o.content_security_policy = "default-src 'self'";
  // Two files are the whole bundle, and any other path gives nothing, which a page sees as a 404.
  // The paths have no query, so a request for "/app.js?v=1" must lose its query before this
  // lookup.
  o.assets = [](std::string_view path) -> std::optional<platform::Asset> {
    if (path == "/index.html") return platform::Asset{"text/html", "<p>main</p>"};
    if (path == "/app.js") return platform::Asset{"text/javascript", "1"};
    return std::nullopt;
  };
  return o;
}

// Short, so that the test of the limit waits little.
constexpr auto show_limit = 100ms;

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell_ = platform::windows_backend::create_shell_with(
        options(), std::make_unique<FakeWebEngine>(pages_), show_limit);
  }

  // Handlers go in before the windows exist. PageRoundTrip passes its transport this way and then
  // expects the transport's prelude in the setup that the pill's view was created with.
  void create_both(platform::ShellHandlers handlers = {}) {
    shell_->set_handlers(std::move(handlers));
    ASSERT_TRUE(shell_->create_window(main_config()));
    ASSERT_TRUE(shell_->create_window(pill_config()));
  }

  // `app_window()` gives null for a window that has gone, as the test of closing the main window
  // shows, so this may be used only while the window is known to exist.
  Win32AppWindow& window(std::string_view label) { return *shell_->app_window(label); }
  HWND handle(std::string_view label) { return window(label).handle(); }

  // Declared before `shell_` and therefore destroyed after it: the engine and its views hold
  // references into this map, and a fake view still writes to its page in its destructor. A map
  // also keeps those references valid when further pages are added.
  std::map<std::string, FakePage> pages_;
  std::unique_ptr<Win32Shell> shell_;
};

LONG_PTR ex_style(HWND w) { return GetWindowLongPtrW(w, GWL_EXSTYLE); }
LONG_PTR style(HWND w) { return GetWindowLongPtrW(w, GWL_STYLE); }

TEST_F(ShellTest, BothWindowsHaveTheirConfiguredStyles) {
  create_both();
  const HWND main = handle("main"), pill = handle("pill");
  EXPECT_TRUE(style(main) & WS_POPUP);
  EXPECT_TRUE(style(main) & WS_THICKFRAME) << "the main window can be resized";
  EXPECT_TRUE(ex_style(main) & WS_EX_APPWINDOW) << "the main window is in the taskbar";
  // One expectation covers three styles: the masked value is nonzero, and the check fails, if any
  // one of them is set.
  EXPECT_FALSE(ex_style(main) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED));

  EXPECT_TRUE(style(pill) & WS_POPUP);
  EXPECT_FALSE(style(pill) & WS_THICKFRAME) << "the pill keeps its size";
  EXPECT_TRUE(ex_style(pill) & WS_EX_TOPMOST);
  EXPECT_TRUE(ex_style(pill) & WS_EX_TOOLWINDOW) << "the pill stays out of the taskbar";
  EXPECT_TRUE(ex_style(pill) & WS_EX_LAYERED) << "the pill fades";
  EXPECT_FALSE(ex_style(pill) & WS_EX_APPWINDOW);
  EXPECT_FALSE(ex_style(pill) & WS_EX_NOACTIVATE) << "until the start-up hook asks";
  ASSERT_TRUE(window("pill").make_non_activating());
  EXPECT_TRUE(ex_style(pill) & WS_EX_NOACTIVATE);

  // Undecorated: the client area, which the view fills, is the whole window.
  RECT outer{}, client{};
  GetWindowRect(main, &outer);
  GetClientRect(main, &client);
  // A client rectangle starts at 0,0, so its right and bottom are already the width and height,
  // while the outer rectangle is in screen coordinates and needs the subtraction.
  EXPECT_EQ(client.right, outer.right - outer.left);
  EXPECT_EQ(client.bottom, outer.bottom - outer.top);
  EXPECT_EQ(pages_["index.html"].bounds.right, client.right);
  // Never smaller than its configured minimum.
  SetWindowPos(main, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // 100 by 100 was asked for, and the size read back must be the 700 by 520 from `main_config()`.
  GetWindowRect(main, &outer);
  EXPECT_EQ(outer.right - outer.left, 700);
  EXPECT_EQ(outer.bottom - outer.top, 520);
  EXPECT_EQ(pages_["index.html"].setup.url, std::string(page_origin) + "/index.html");
  EXPECT_TRUE(pages_["pill.html"].setup.transparent);
}

TEST_F(ShellTest, WindowsAppearWhenTheirPageIsShownOrAtTheLimit) {
  create_both();
  EXPECT_FALSE(IsWindowVisible(handle("main"))) << "no empty window while the page loads";
  // No message is handled between this call and the next check, so the shell has to show the
  // window within the call itself.
  pages_["index.html"].setup.host->page_shown();
  EXPECT_TRUE(IsWindowVisible(handle("main")));
  // The pill's page never reports: the time limit shows it anyway.
  EXPECT_FALSE(IsWindowVisible(handle("pill")));
  // The limit works through the message loop, so the test must pump for it. The 100 ms of
  // `show_limit` fit well within the 10 seconds allowed by default.
  EXPECT_TRUE(pump_until([&] { return IsWindowVisible(handle("pill")) != 0; }));
}

// An edit box of the test's own has the focus, as in the application the
// user dictates into.
class EditBox {
 public:
  EditBox() {
    frame_ =
        CreateWindowExW(0, L"STATIC", L"dictation target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100,
                        100, 400, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 300, 30,
                            frame_, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  // Destroying the frame destroys its child, the edit box, with it.
  ~EditBox() { DestroyWindow(frame_); }
  // Both halves are needed: GetForegroundWindow names the top-level window, and GetFocus the
  // control, but only for the calling thread. The pill lives on this same thread, so it would show
  // up here if it took the focus.
  bool focused() const { return GetForegroundWindow() == frame_ && GetFocus() == edit_; }
  void take_focus() {
    SetForegroundWindow(frame_);
    SetFocus(edit_);
  }

 private:
  HWND frame_ = nullptr;
  HWND edit_ = nullptr;
};

TEST_F(ShellTest, ThePillAppearsWithoutTakingTheFocus) {
  create_both();
  ASSERT_TRUE(window("pill").make_non_activating());
  EditBox target;
  target.take_focus();
  ASSERT_TRUE(pump_until([&] { return target.focused(); })) << "the edit box never had the focus";

  // As the hotkey shows it, and then as the page's show_pill does.
  ASSERT_TRUE(window("pill").show());
  ASSERT_TRUE(window("pill").set_always_on_top(true));
  ASSERT_TRUE(pump_until([&] { return IsWindowVisible(handle("pill")) != 0; }));
  // A change of focus may still be on its way when the pill becomes visible. Without this the
  // checks below could pass too early.
  settle();
  EXPECT_TRUE(target.focused());
  EXPECT_NE(GetForegroundWindow(), handle("pill"));
  EXPECT_TRUE(ex_style(handle("pill")) & WS_EX_TOPMOST);

  // A click on it leaves the focus where it was too.
  RECT r{};
  GetWindowRect(handle("pill"), &r);
  // The click below carries no position and lands wherever the cursor is, so the cursor is first
  // put on the pill's centre.
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  INPUT click[2]{};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, click, sizeof(INPUT));
  settle();
  EXPECT_TRUE(target.focused());
}

TEST_F(ShellTest, ThePillIsPlacedOnItsMonitorAndFades) {
  create_both();
  Win32AppWindow& pill = window("pill");
  auto monitor = pill.current_monitor();
  // The call can fail, and it can succeed without finding a monitor; the two halves rule out both.
  ASSERT_TRUE(monitor && *monitor);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromWindow(pill.handle(), MONITOR_DEFAULTTONEAREST), &info);
  EXPECT_EQ((*monitor)->x, info.rcMonitor.left);
  EXPECT_EQ((*monitor)->width, info.rcMonitor.right - info.rcMonitor.left);
  EXPECT_EQ((*monitor)->height, info.rcMonitor.bottom - info.rcMonitor.top);

  // The page's size for it, then the start-up hook's placement.
  ASSERT_TRUE(pill.set_size(128, 35));
  auto size = pill.outer_size();
  ASSERT_TRUE(size);
  // `set_size()` takes logical units and `outer_size()` gives physical pixels: at a scale of 1.5
  // the 128 asked for come back as 192.
  EXPECT_EQ(size->width, 128 * (*monitor)->scale);
  const pill::LogicalPoint at = pill::start_position(**monitor, *size);
  ASSERT_TRUE(pill.set_position(at.x, at.y));
  RECT placed{};
  GetWindowRect(pill.handle(), &placed);
  const double s = (*monitor)->scale;
  // Centred across the monitor and 80 logical units above its bottom edge. On a 1920 by 1080
  // monitor at 0,0 with scale 1, the left is (1920 - 128) / 2 = 896 and the bottom is 1080 - 80 =
  // 1000. One pixel of rounding is allowed.
  EXPECT_NEAR(placed.left, info.rcMonitor.left + ((*monitor)->width - size->width) / 2, 1);
  EXPECT_NEAR(placed.bottom, info.rcMonitor.bottom - 80 * s, 1);
  auto read_back = pill.outer_position();
  ASSERT_TRUE(read_back);
  EXPECT_EQ(read_back->x, placed.left);

  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(pill.set_opacity(0.5));
  ASSERT_TRUE(GetLayeredWindowAttributes(pill.handle(), nullptr, &alpha, &flags));
  // Half of 255 is 127.5, and the expected value is that rounded up; cutting off the fraction
  // would give 127.
  EXPECT_EQ(alpha, 128);
  EXPECT_TRUE(flags & LWA_ALPHA);
  ASSERT_TRUE(pill.set_opacity(1));
  ASSERT_TRUE(GetLayeredWindowAttributes(pill.handle(), nullptr, &alpha, &flags));
  EXPECT_EQ(alpha, 255);

  // The page's painted area cuts the window: a point outside it is not in
  // the window's region.
  ASSERT_TRUE(pill.set_shape(platform::ShapeRect{0, 0, 128, 35, 17.5}));
  // ERROR is what a window without any region gives. The box itself is not used; `placed` merely
  // receives it.
  EXPECT_NE(GetWindowRgnBox(pill.handle(), &placed), ERROR);
  // GetWindowRgn copies into a region that must already exist, hence the empty one. The copy
  // belongs to the test, which deletes it below.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  GetWindowRgn(pill.handle(), region);
  EXPECT_TRUE(PtInRegion(region, 64, 17));
  EXPECT_FALSE(PtInRegion(region, 0, 0)) << "a rounded corner";
  DeleteObject(region);
}

// Despite its name this sends whatever mouse event the flags describe, releases and moves
// included; `dx` and `dy` matter for moves.
void press_primary(DWORD flags, int dx = 0, int dy = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  input.mi.dx = dx;
  input.mi.dy = dy;
  SendInput(1, &input, sizeof input);
}

// As a mouse does: absolute positions on the primary screen's scale.
void move_pointer(int x, int y) {
  // Absolute input runs from 0 to 65535 across the primary screen, and adding half the width
  // rounds the division. On a screen 1920 wide, x = 0 gives 960 / 1919 = 0 and the last column,
  // 1919, gives exactly 65535.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  press_primary(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, (x * 65535 + width / 2) / (width - 1),
                (y * 65535 + height / 2) / (height - 1));
}

TEST_F(ShellTest, APressedButtonDragsTheWindowAndAReleasedOneDoesNot) {
  create_both();
  Win32AppWindow& pill = window("pill");
  ASSERT_TRUE(pill.make_non_activating());
  ASSERT_TRUE(pill.show());
  ASSERT_TRUE(pill.set_position(300, 300));
  settle();
  RECT before{};
  GetWindowRect(pill.handle(), &before);

  // A plain click: the page's drag request comes after the release.
  move_pointer(before.left + 20, before.top + 10);
  press_primary(MOUSEEVENTF_LEFTDOWN);
  press_primary(MOUSEEVENTF_LEFTUP);
  // The button is up again by now. The request must still succeed, but the window has to stay
  // where it is.
  ASSERT_TRUE(pill.start_dragging());
  settle();
  RECT after{};
  GetWindowRect(pill.handle(), &after);
  EXPECT_EQ(after.left, before.left);

  // Held: the window follows the pointer until the button is up. The
  // pointer moves from another thread once the window has the mouse.
  press_primary(MOUSEEVENTF_LEFTDOWN);
  // This has to return while the button is still down, because the thread that moves the pointer
  // and releases the button is started afterwards.
  ASSERT_TRUE(pill.start_dragging());
  // Taken here because the other thread would get its own id. It needs this one to ask which
  // window holds the mouse capture on the UI thread.
  const DWORD ui = GetCurrentThreadId();
  bool in_loop = false;
  const HWND pill_window = pill.handle();
  std::thread hand([ui, before, pill_window, &in_loop] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Moves sent before the window has the capture would not drag it, so the thread waits for
    // that, for 10 seconds at most.
    while (std::chrono::steady_clock::now() < deadline &&
           !(GetGUIThreadInfo(ui, &info) && info.hwndCapture == pill_window)) {
      std::this_thread::yield();
    }
    in_loop = info.hwndCapture == pill_window;
    // Four steps of 10 and 5 pixels add up to 40 and 20. The pointer started 20 and 10 inside the
    // window, so the window must end 40 further right and 20 further down.
    for (int step = 1; step <= 4; ++step) {
      move_pointer(before.left + 20 + step * 10, before.top + 10 + step * 5);
    }
    // Sent even when the capture never came, so that the button is not left pressed.
    press_primary(MOUSEEVENTF_LEFTUP);
  });
  // The result is not looked at, since the checks after the join decide. Pumping is what lets the
  // drag run at all.
  pump_until([&] {
    RECT now{};
    GetWindowRect(pill.handle(), &now);
    return now.left == before.left + 40;
  });
  // `in_loop` is a plain bool written by the other thread; joining first makes it right to read.
  hand.join();
  EXPECT_TRUE(in_loop) << "the window never followed the pointer";
  GetWindowRect(pill.handle(), &after);
  EXPECT_EQ(after.left, before.left + 40);
  EXPECT_EQ(after.top, before.top + 20);
}

// A page's requests on its origin, with the real page transport and router
// behind the shell, as the program wires them.
class PageRoundTrip : public ShellTest {
 protected:
  PageRoundTrip() {
    table_.add("echo", bridge::RunsOn::ui, [](bridge::ArgReader& args) -> bridge::CommandWork {
      auto text = args.text("text");
      // The arguments are read before the work is returned, and the text is captured by value, so
      // the work does not depend on `args` still being there when it runs.
      return [text]() -> Result<Json> { return Json(text); };
    });
  }

  void SetUp() override {
    // The order matters: the transport is built on the shell, the router on the transport, and the
    // windows come last, when a message from a page already has somewhere to go.
    ShellTest::SetUp();
    transport_.emplace(bridge::PageProtocol("(function (label) {})"),
                       bridge::PageTransportServices{*shell_, *shell_, *shell_});
    router_.emplace(bridge::PageServices{dispatcher_, *transport_, &shell_->clipboard(), nullptr});
    transport_->set_message_handler(
        [this](platform::Window& from, const Json& message, platform::Reply reply) {
          router_->route(from, message, std::move(reply));
        });
    platform::ShellHandlers handlers;
    handlers.pages = &*transport_;
    create_both(std::move(handlers));
  }

  PageResponse request(const std::string& method, const std::string& path, std::string body = {}) {
    std::optional<PageResponse> answer;
    // Requests come from the pill's view whatever their path, so a window operation sent this way
    // acts on the pill.
    pages_["pill.html"].request({method, std::string(page_origin) + path, std::move(body)}, answer);
    // ASSERT cannot be used in a function that returns a value. On a timeout the test is marked as
    // failed and goes on with a default response.
    EXPECT_TRUE(pump_until([&] { return answer.has_value(); })) << method << " " << path;
    return answer.value_or(PageResponse{});
  }

  bridge::CommandTable table_;
  runtime::ThreadPool pool_{1};
  // Built from the table and the pool, so it has to be declared after them. The transport and
  // router are optional because they need the shell, which does not exist until SetUp.
  bridge::Dispatcher dispatcher_{table_, pool_};
  std::optional<bridge::PageTransport> transport_;
  std::optional<bridge::PageRouter> router_;
};

TEST_F(PageRoundTrip, AMessageReachesTheCoreAndItsWindowAndComesBack) {
  EXPECT_EQ(pages_["pill.html"].setup.start_script,
            bridge::PageProtocol("(function (label) {})").prelude("pill"));

  auto echoed = request("POST", "/bridge/message",
                        R"({"page":"p1","seq":0,"message":)"
                        R"({"type":"invoke","command":"echo","args":{"text":"hi"}}})");
  EXPECT_EQ(echoed.status, 200);
  EXPECT_EQ(echoed.mime_type, "application/json");
  // A command's result arrives wrapped in "value"; a window operation without a result, as below,
  // gives null there.
  EXPECT_EQ(Json::parse(echoed.bytes), (Json{{"value", "hi"}}));

  // The page's own window, the real one.
  auto faded = request("POST", "/bridge/message",
                       R"({"page":"p1","seq":1,"message":)"
                       R"({"type":"window","op":"setOpacity","opacity":0.25}})");
  EXPECT_EQ(Json::parse(faded.bytes), (Json{{"value", nullptr}}));
  BYTE alpha = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(handle("pill"), nullptr, &alpha, nullptr));
  // A quarter of 255 is 63.75, rounded to 64.
  EXPECT_EQ(alpha, 64);

  auto unknown = request("POST", "/bridge/message",
                         R"({"page":"p1","seq":2,"message":{"type":"invoke","command":"nope"}})");
  EXPECT_TRUE(Json::parse(unknown.bytes).contains("error"));
}

TEST_F(PageRoundTrip, EventsWaitForTheirPagesCollector) {
  std::optional<PageResponse> events;
  // Sent directly and not through `request()`, which would pump until an answer came, while
  // nothing has been emitted yet. The request stays open, and the event emitted next answers it.
  pages_["pill.html"].request({"POST", std::string(page_origin) + "/bridge/events", ""}, events);
  transport_->emit("hotkey:down", Json(nullptr));
  ASSERT_TRUE(pump_until([&] { return events.has_value(); }));
  EXPECT_EQ(events->status, 200);
  EXPECT_NE(events->bytes.find("hotkey:down"), std::string::npos);
}

TEST_F(PageRoundTrip, OnlyTheBundlesFilesAnswerAndPagesCarryThePolicy) {
  auto page = request("GET", "/index.html");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.bytes, "<p>main</p>");
  EXPECT_EQ(page.content_security_policy, "default-src 'self'");
  auto script = request("GET", "/app.js?v=1");
  EXPECT_EQ(script.status, 200);
  EXPECT_TRUE(script.content_security_policy.empty());
  EXPECT_EQ(request("GET", "/missing.js").status, 404);
  EXPECT_EQ(request("GET", "/bridge/message").status, 404) << "the bridge takes POSTs only";
  std::optional<PageResponse> foreign;
  pages_["pill.html"].request({"GET", "https://elsewhere.example/index.html", ""}, foreign);
  // Nothing is pumped before this check, so a request to another origin has to be refused at once.
  ASSERT_TRUE(foreign);
  EXPECT_EQ(foreign->status, 404);
}

TEST_F(ShellTest, ClosingTheMainWindowEndsTheLoopWithZero) {
  platform::ShellHandlers handlers;
  handlers.on_window_event = [this](platform::Window& w, platform::WindowEvent event) {
    if (w.label() == "main" && event == platform::WindowEvent::close_requested) {
      EXPECT_TRUE(shell_->request_exit(0));
    }
  };
  handlers.on_ready = [this] {
    // The pill refuses to close; the system's close command on the main
    // window ends the program, the pill still open.
    PostMessageW(handle("pill"), WM_CLOSE, 0, 0);
    // Both closes are posted to the same queue, so the pill's is handled first and has been
    // refused by the time the main window's ends the loop.
    PostMessageW(handle("main"), WM_CLOSE, 0, 0);
  };
  create_both(std::move(handlers));
  EXPECT_EQ(shell_->run(), 0);
  EXPECT_EQ(shell_->app_window("main"), nullptr);
  EXPECT_NE(shell_->app_window("pill"), nullptr);
}

// Answers the first message box of this process from another thread, as a
// user would, and says what it read there.
class BoxAnswerer {
 public:
  explicit BoxAnswerer(int button) {
    // Started in the body and not in the initializer list: `thread_` is declared before
    // `message_`, and the thread must not write to a string that has not been constructed yet.
    thread_ = std::thread([this, button] {
      const auto deadline = std::chrono::steady_clock::now() + 30s;
      HWND box = nullptr;
      while (!box && std::chrono::steady_clock::now() < deadline) {
        EnumWindows(find_box, reinterpret_cast<LPARAM>(&box));
        if (!box) std::this_thread::yield();
      }
      if (!box) return;
      wchar_t text[1024] = {};
      // Read before the button is answered, because the box and its text are gone soon after.
      GetWindowTextW(GetDlgItem(box, 0xFFFF), text, 1024);
      message_ = text;
      PostMessageW(box, WM_COMMAND, button, 0);
    });
  }
  ~BoxAnswerer() { done(); }
  // What the box said; empty when none showed.
  const std::wstring& done() {
    // Called by the tests and again by the destructor, so a thread already joined is passed over.
    // The join also makes `message_` complete before it is read.
    if (thread_.joinable()) thread_.join();
    return message_;
  }

 private:
  static BOOL CALLBACK find_box(HWND window, LPARAM found) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // #32770 is the system's dialog class. The process check keeps out dialogs of other programs,
    // and the visibility check a box that is not on screen yet.
    if (process != GetCurrentProcessId() || std::wstring(name) != L"#32770" ||
        !IsWindowVisible(window)) {
      return TRUE;
    }
    *reinterpret_cast<HWND*>(found) = window;
    // Ends the enumeration, so the first match stands.
    return FALSE;
  }

  std::thread thread_;
  std::wstring message_;
};

TEST_F(ShellTest, ThePagesDialogsAreNativeMessageBoxes) {
  create_both();
  auto& host = *pages_["index.html"].setup.host;
  using platform::windows_backend::ScriptDialog;
  {
    // The dialog call blocks this thread until the box is answered, so the answering thread must
    // already be running. Its scope ends with a join, before the next answerer starts looking for
    // a box.
    BoxAnswerer user(IDOK);
    EXPECT_TRUE(host.show_script_dialog(ScriptDialog::confirm, "Delete the snippet?"));
    EXPECT_EQ(user.done(), L"Delete the snippet?");
  }
  {
    BoxAnswerer user(IDCANCEL);
    EXPECT_FALSE(host.show_script_dialog(ScriptDialog::confirm, "Delete the snippet?"));
  }
  {
    BoxAnswerer user(IDOK);
    host.show_script_dialog(ScriptDialog::alert, "Saved");
    EXPECT_EQ(user.done(), L"Saved");
  }
}

TEST(ShellWithoutViews, SaysWhyAndEndsInsteadOfShowingEmptyWindows) {
  std::map<std::string, FakePage> pages;
  auto shell = platform::windows_backend::create_shell_with(
      options(), std::make_unique<FakeWebEngine>(pages, "the runtime failed"), show_limit);
  // Started before the windows are created, since the box holds up the UI thread whenever it
  // appears.
  BoxAnswerer user(IDOK);
  // Creating the window succeeds although its view fails; the failure shows in the box and in the
  // 1 that `run()` returns.
  ASSERT_TRUE(shell->create_window(main_config()));
  ASSERT_TRUE(shell->create_window(pill_config()));
  EXPECT_EQ(shell->run(), 1);
  EXPECT_NE(user.done().find(L"the runtime failed"), std::wstring::npos);
  for (const char* label : {"main", "pill"}) {
    EXPECT_FALSE(IsWindowVisible(shell->app_window(label)->handle())) << label;
  }
}

TEST_F(ShellTest, TasksPostedFromAnyThreadRunOnTheUiThreadInOrder) {
  std::vector<std::string> ran;
  bool all_on_ui = true;
  std::thread other([&] {
    shell_->post_to_ui([&] {
      all_on_ui = all_on_ui && shell_->on_ui_thread();
      ran.push_back("first");
    });
    shell_->post_to_ui_after(30ms, [&] {
      all_on_ui = all_on_ui && shell_->on_ui_thread();
      ran.push_back("later");
    });
    shell_->post_to_ui([&] { ran.push_back("second"); });
  });
  // Joined before anything is pumped, so the three tasks are waiting when the first of them runs.
  other.join();
  EXPECT_TRUE(shell_->on_ui_thread());
  ASSERT_TRUE(pump_until([&] { return ran.size() == 3; }));
  // "second" was posted after the delayed task and still runs before it, because the delay holds
  // back that one task and not the queue.
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "later"}));
  EXPECT_TRUE(all_on_ui);
}

}  // namespace
}  // namespace bv

// The program's life in the session on Windows, under wine: a second
// process finds the first through its mutex and hands its request to the
// first one's window; the session's end reaches the UI thread.
#include "platform/instance.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/session_end.hpp"
#include "platform/tray.hpp"

namespace bv {
namespace {

using platform::InstanceRequest;

constexpr const char* child_variable = "BV_INSTANCE_TEST_NAME";

std::string test_name() {
  return "dev.quorbentide.voice.test-" + std::to_string(GetCurrentProcessId());
}

// This test program again, as the second launch: it runs only the case
// below that sends, with the instance's name in its environment.
HANDLE start_second_launch(const std::string& name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring line = L"\"" + std::wstring(self) + L"\" --gtest_filter=SecondLaunch.*";
  SetEnvironmentVariableA(child_variable, name.c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableA(child_variable, nullptr);
  if (!started) return nullptr;
  CloseHandle(process.hThread);
  return process.hProcess;
}

TEST(SecondLaunch, HandsItsRequestOver) {
  const char* name = std::getenv(child_variable);
  if (!name) GTEST_SKIP() << "run by the first instance's test";
  auto claimed = platform::claim_instance(name);
  ASSERT_TRUE(claimed) << claimed.message();
  ASSERT_EQ(claimed->get(), nullptr) << "the first instance holds the name";
  auto sent = platform::send_to_instance(name, InstanceRequest::toggle_dictation);
  ASSERT_TRUE(sent) << sent.message();
  EXPECT_TRUE(*sent);
}

TEST(OneInstance, TheFirstServesWhatTheSecondAsks) {
  const std::string name = test_name();
  auto sent = platform::send_to_instance(name, InstanceRequest::show);
  ASSERT_TRUE(sent) << sent.message();
  EXPECT_FALSE(*sent) << "none runs yet";

  auto claimed = platform::claim_instance(name);
  ASSERT_TRUE(claimed) << claimed.message();
  ASSERT_NE(claimed->get(), nullptr);
  std::vector<InstanceRequest> received;
  (*claimed)->serve([&](InstanceRequest request) { received.push_back(request); });

  HANDLE second = start_second_launch(name);
  ASSERT_NE(second, nullptr);
  // The UI thread's loop, until the second launch has ended.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (MsgWaitForMultipleObjects(1, &second, FALSE, 100, QS_ALLINPUT) != WAIT_OBJECT_0 &&
         std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  DWORD code = 1;
  GetExitCodeProcess(second, &code);
  CloseHandle(second);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(received, std::vector<InstanceRequest>{InstanceRequest::toggle_dictation});

  // Once the first has ended, the name is free again.
  claimed->reset();
  auto again = platform::claim_instance(name);
  ASSERT_TRUE(again) << again.message();
  EXPECT_NE(again->get(), nullptr);
}

TEST(SessionEnd, IsHandledOnTheUiThreadBeforeWindowsHearsTheAnswer) {
  const DWORD ui = GetCurrentThreadId();
  DWORD handled_on = 0;
  // The handler starts the program's end; here the loop is told to end
  // at once, as the program's end does a moment later.
  platform::watch_for_session_end([&] {
    handled_on = GetCurrentThreadId();
    PostQuitMessage(0);
  });
  HWND window = FindWindowW(L"BorvantaVoiceSessionEnd", nullptr);
  ASSERT_NE(window, nullptr);

  std::atomic<LRESULT> query{-1};
  std::atomic<bool> answered{false};
  std::thread windows([&] {
    query = SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    answered = true;
  });
  bool quit = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!(quit && answered) && std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) quit = true;
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  windows.join();
  EXPECT_EQ(query.load(), TRUE);
  EXPECT_EQ(handled_on, ui);
  EXPECT_TRUE(quit) << "the loop's end is left for the loop";
}

platform::TrayImage solid_square(int size, std::uint32_t argb) {
  return {size, size, std::vector<std::uint32_t>(static_cast<std::size_t>(size * size), argb)};
}

TEST(NotificationIcon, IsAddedAndPassesOnItsClicks) {
  std::vector<bool> hosts;
  int activations = 0;
  std::vector<int> chosen;
  platform::TrayHandlers handlers;
  handlers.on_host_changed = [&](bool shown) { hosts.push_back(shown); };
  handlers.on_activate = [&] { ++activations; };
  handlers.on_menu_item = [&](int id) { chosen.push_back(id); };
  platform::TrayLook look{"Borvanta Voice — Ready", {solid_square(16, 0xFF2B2B2B)}, false};
  auto tray = platform::create_tray_icon(
      "dev.quorbentide.voice", "Borvanta Voice", look,
      {{1, platform::TrayItemKind::action, "Start dictation", false}}, handlers);
  ASSERT_TRUE(tray) << tray.message();
  EXPECT_EQ(hosts, std::vector<bool>{true}) << "the taskbar took the icon";

  (*tray)->set_look({"Borvanta Voice — Listening…", {solid_square(16, 0xFFE5484D)}, true});
  HWND window = FindWindowW(L"BorvantaVoiceTray", nullptr);
  ASSERT_NE(window, nullptr);
  // What the taskbar sends for a click on the icon, and the menu for a choice.
  SendMessageW(window, WM_APP + 1, 1, WM_LBUTTONUP);
  SendMessageW(window, WM_COMMAND, 100 + 7, 0);
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(chosen, std::vector<int>{7});
}

}  // namespace
}  // namespace bv

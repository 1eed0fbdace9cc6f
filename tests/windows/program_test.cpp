// The program itself in wine, which has no WebView2 runtime: it must say so
// in a message box that names where to get one, open no other window, and
// end with a failure once the box is dismissed. The box is the program's
// real one, found among the windows of its process, read and answered.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bv {
namespace {

using namespace std::chrono_literals;

std::wstring program_path() {
  const char* given = std::getenv("BV_PROGRAM");
  std::wstring path = given ? std::wstring(given, given + std::strlen(given)) : L"";
  for (auto& c : path) {
    if (c == L'/') c = L'\\';
  }
  return L"Z:" + path;
}

struct ProcessWindows {
  DWORD process;
  std::vector<HWND> visible;
};

BOOL CALLBACK collect(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<ProcessWindows*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == found->process && IsWindowVisible(window)) found->visible.push_back(window);
  return TRUE;
}

std::vector<HWND> visible_windows_of(DWORD process) {
  ProcessWindows found{process, {}};
  EnumWindows(collect, reinterpret_cast<LPARAM>(&found));
  return found.visible;
}

std::wstring class_of(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring text_of(HWND window) {
  wchar_t text[2048] = {};
  GetWindowTextW(window, text, 2048);
  return text;
}

TEST(ProgramWithoutWebView2, SaysSoInAMessageBoxAndEndsWithAFailure) {
  std::wstring line = L"\"" + program_path() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process))
      << "could not start the program, error " << GetLastError();
  CloseHandle(process.hThread);

  // Until the box shows, or the program ends without one.
  HWND box = nullptr;
  std::vector<HWND> shown;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!box && std::chrono::steady_clock::now() < deadline &&
         WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT) {
    shown = visible_windows_of(process.dwProcessId);
    for (HWND w : shown) {
      if (class_of(w) == L"#32770") box = w;
    }
  }
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(shown.size(), 1u) << "a window besides the message box";
  EXPECT_EQ(text_of(box), L"Borvanta Voice");
  // A message box's text is its static control 0xFFFF.
  const std::wstring message = text_of(GetDlgItem(box, 0xFFFF));
  EXPECT_NE(message.find(L"WebView2 Runtime"), std::wstring::npos)
      << "the text names what is missing";
  EXPECT_NE(message.find(L"https://go.microsoft.com/fwlink/p/?LinkId=2124703"), std::wstring::npos)
      << "and where to get it";

  PostMessageW(box, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0) << "the program went on";
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hProcess);
  EXPECT_NE(code, 0u);
}

}  // namespace
}  // namespace bv

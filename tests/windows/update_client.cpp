// The program's install_update path without its windows: asks the release
// host (BORVANTA_VOICE_UPDATE_ENDPOINT, on loopback) for a newer version,
// downloads and verifies its installer, starts it through the system's
// installer step and ends with code 0, as the program does. Prints
// "installer started", "no update" (code 3) or the failure (code 1).
//
// Like the running program, whose file Windows keeps from being replaced,
// it holds the file BV_HOLD_FILE names open, sharing nothing, until the file
// BV_HOLD_UNTIL names appears (at most a minute): an installer that did not
// wait for it to end could not replace that file.
//
// update_client.exe --hold-instance plays the running program for the
// uninstaller instead: it holds the program's one-instance mutex until
// BV_HOLD_UNTIL appears, printing "holding" once it has it.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "appinfo/identity.hpp"
#include "update/installer_start.hpp"
#include "update/update_service.hpp"

namespace {

class NoEvents final : public bv::platform::EventSink {
 public:
  void emit(std::string_view, const bv::Json&) override {}
};

std::wstring environment(const wchar_t* name) {
  wchar_t value[4096];
  const DWORD n = GetEnvironmentVariableW(name, value, 4096);
  return n > 0 && n < 4096 ? std::wstring(value, n) : std::wstring();
}

HANDLE hold_file() {
  const std::wstring file = environment(L"BV_HOLD_FILE");
  if (file.empty()) return INVALID_HANDLE_VALUE;
  return CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

void wait_for_release() {
  const std::wstring until = environment(L"BV_HOLD_UNTIL");
  if (until.empty()) return;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (GetFileAttributesW(until.c_str()) == INVALID_FILE_ATTRIBUTES &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int hold_instance() {
  const HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Local\\dev.quorbentide.voice");
  if (!mutex || GetLastError() == ERROR_ALREADY_EXISTS) {
    std::puts("the instance mutex is taken");
    return 1;
  }
  std::puts("holding");
  std::fflush(stdout);
  wait_for_release();
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--hold-instance") return hold_instance();
  const HANDLE held = hold_file();
  NoEvents events;
  bool ended = false;
  bv::update::UpdateService updates({}, std::string(bv::identity::version),
                                    {.events = events,
                                     .recording = [] { return false; },
                                     .start_installer = &bv::update::start_installer,
                                     .end_program = [&ended] { ended = true; }});
  auto outcome = updates.install_update();
  if (!outcome) {
    std::fprintf(stderr, "install_update failed: %s\n", outcome.message().c_str());
    return 1;
  }
  if (*outcome == bv::update::InstallOutcome::no_update) {
    std::puts("no update");
    return 3;
  }
  std::puts(ended ? "installer started" : "installer started, but the program was not ended");
  std::fflush(stdout);
  wait_for_release();
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
  return ended ? 0 : 1;
}

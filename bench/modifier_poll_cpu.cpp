// CPU used by the thread that watches for modifier-only hotkeys, over 10 s
// with a target set (one poll of the X server's key state every 8 ms) and
// with none (a wake-up every 40 ms). The baseline is the same thread at the
// same cadence with a key state that answers without asking the X server:
// what the waking alone costs on this machine.
//
// Run it on a display, e.g. scripts/with-desktop.sh build/bench/modifier_poll_cpu
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <thread>

#include "hotkey/modifier_poller.hpp"
#include "platform/key_state.hpp"

namespace {

using namespace std::chrono_literals;
using bv::hotkey::ModifierPoller;
using bv::hotkey::ModifierTarget;
using bv::platform::Modifiers;

class NoKeys final : public bv::platform::KeyState {
 public:
  bv::platform::KeySet held_keys() override { return {}; }
  bool mouse_button_held() override { return false; }
};

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Percent of one core used by the process while only the poller works.
double measure(bv::platform::KeyState& keys, std::optional<Modifiers> target,
               std::chrono::seconds span) {
  ModifierTarget watched;
  watched.set(target);
  ModifierPoller poller(watched, keys, [](bv::hotkey::HotkeyEdge) {});
  if (!poller.start()) {
    std::fprintf(stderr, "could not start the polling thread\n");
    std::exit(1);
  }
  std::this_thread::sleep_for(500ms);  // past the first polls
  const double cpu0 = process_cpu_seconds();
  const auto wall0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const double cpu = process_cpu_seconds() - cpu0;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  return 100.0 * cpu / wall;
}

}  // namespace

int main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "modifier_poll_cpu needs an X display (DISPLAY is not set)\n");
    return 2;
  }
  const std::chrono::seconds span(argc > 1 ? std::atoi(argv[1]) : 10);
  const Modifiers ctrl_shift{.ctrl = true, .shift = true};

  auto x_keys = bv::platform::create_key_state();
  NoKeys no_keys;
  const double base_active = measure(no_keys, ctrl_shift, span);
  const double active = measure(*x_keys, ctrl_shift, span);
  const double base_idle = measure(no_keys, std::nullopt, span);
  const double idle = measure(*x_keys, std::nullopt, span);

  std::printf("modifier-only hotkey polling thread, CPU over %lld s (percent of one core)\n",
              static_cast<long long>(span.count()));
  std::printf("  %-34s %8s %10s %8s %14s\n", "", "ours", "baseline", "target", "ours/target");
  std::printf("  %-34s %7.3f%% %9.3f%% %7.2f%% %13.2fx\n", "Ctrl+Shift active (8 ms polls)", active,
              base_active, 1.0, active / 1.0);
  std::printf("  %-34s %7.3f%% %9.3f%% %7.2f%% %13.2fx\n", "none active (40 ms wake-ups)", idle,
              base_idle, 0.1, idle / 0.1);
  std::printf("  the X key state costs %.1f us of CPU per poll\n",
              (active - base_active) / 100.0 * 8e3);
  return 0;
}

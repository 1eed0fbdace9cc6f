// CPU used, and wake-ups taken, by the thread that watches for modifier-only
// hotkeys, over 10 s each, with the keyboard untouched:
// - Ctrl+Shift set, following the keyboard through XInput2 raw key events
//   (what the program does): no wake-up unless a key moves;
// - Ctrl+Shift set, polling the X server's key state every 8 ms (the
//   fall-back for a server without XInput2), and the same cadence with a
//   key state that answers without asking the server: what the waking
//   alone costs on this machine;
// - no target: the thread sleeps until one is set.
// Wake-ups are the process's voluntary context switches beyond the main
// thread's own: the watching thread switches out once per wake-up.
//
// Run it on a display, e.g. scripts/with-desktop.sh build/bench/modifier_poll_cpu
#include <sys/resource.h>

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

// The X key state without its key events: the watcher polls it.
class PolledOnly final : public bv::platform::KeyState {
 public:
  explicit PolledOnly(bv::platform::KeyState& keys) : keys_(keys) {}
  bv::platform::KeySet held_keys() override { return keys_.held_keys(); }
  bool mouse_button_held() override { return keys_.mouse_button_held(); }

 private:
  bv::platform::KeyState& keys_;
};

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

long switches(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_nvcsw;
}

struct Figures {
  double cpu_percent;
  double wakeups_per_s;
};

// Percent of one core used by the process while only the watcher works,
// and the watcher's wake-ups per second.
Figures measure(bv::platform::KeyState& keys, std::optional<Modifiers> target,
                std::chrono::seconds span) {
  ModifierTarget watched;
  ModifierPoller poller(watched, keys, [](bv::hotkey::HotkeyEdge) {});
  if (!poller.start()) {
    std::fprintf(stderr, "could not start the watching thread\n");
    std::exit(1);
  }
  watched.set(target);
  std::this_thread::sleep_for(500ms);  // past opening the connection
  const double cpu0 = process_cpu_seconds();
  const long all0 = switches(RUSAGE_SELF), main0 = switches(RUSAGE_THREAD);
  const auto wall0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(span);
  const double cpu = process_cpu_seconds() - cpu0;
  const long others = (switches(RUSAGE_SELF) - all0) - (switches(RUSAGE_THREAD) - main0);
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
  return {100.0 * cpu / wall, static_cast<double>(others) / wall};
}

void row(const char* label, Figures ours, const char* baseline, double target,
         const char* target_text) {
  std::printf("  %-40s %8.4f%% %9.1f/s %10s %9s  %s\n", label, ours.cpu_percent, ours.wakeups_per_s,
              baseline, target_text, ours.cpu_percent < target ? "met" : "MISSED");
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
  if (!x_keys->follow_keys()) {
    std::fprintf(stderr, "the X server sends no XInput2 raw key events\n");
    return 2;
  }
  PolledOnly x_polled(*x_keys);
  NoKeys no_keys;
  const Figures events = measure(*x_keys, ctrl_shift, span);
  const Figures polled = measure(x_polled, ctrl_shift, span);
  const Figures base_polled = measure(no_keys, ctrl_shift, span);
  const Figures idle = measure(*x_keys, std::nullopt, span);

  char base[32];
  std::snprintf(base, sizeof base, "%.4f%%", base_polled.cpu_percent);
  std::printf("modifier-only hotkey watching thread over %lld s, keyboard untouched\n",
              static_cast<long long>(span.count()));
  std::printf("  %-40s %9s %11s %10s %9s\n", "", "CPU", "wake-ups", "baseline", "target");
  row("Ctrl+Shift set, XInput2 raw key events", events, "-", 0.05, "< 0.05%");
  row("Ctrl+Shift set, polled every 8 ms", polled, base, 1.0, "< 1%");
  std::printf("  %-40s %8.4f%% %9.1f/s %10s %9s  %s\n", "no target", idle.cpu_percent,
              idle.wakeups_per_s, "-", "0 /s", idle.wakeups_per_s == 0 ? "met" : "MISSED");
  std::printf("  the X key state costs %.1f us of CPU per poll\n",
              (polled.cpu_percent - base_polled.cpu_percent) / 100.0 * 8e3);
  return 0;
}

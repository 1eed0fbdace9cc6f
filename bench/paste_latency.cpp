// Time from a paste's return to its text appearing in another program's
// GTK entry (bv_paste_target), through the real clipboard and simulated
// keys. The paste waits a fixed 60 ms before its keys; the baseline is how
// long the same target takes to show the clipboard's text after Ctrl+V is
// pressed with nothing else going on. So ours - 60 ms - baseline is what
// our own path adds.
//
// Run it on a desktop, e.g.
//   scripts/with-desktop.sh build/bench/paste_latency build/tests/bv_paste_target
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base/json.hpp"
#include "paste/desktop_paste.hpp"
#include "platform/events.hpp"
#include "platform/key_injector.hpp"
#include "platform/shell.hpp"

namespace {

using namespace std::chrono_literals;

long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The target program, its entry's changes read line by line from its output.
class Target {
 public:
  explicit Target(const char* path) {
    int fds[2];
    if (pipe(fds) != 0) std::exit(1);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl(path, path, "bv paste target", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~Target() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    if (out_) fclose(out_);
  }

  // The time of the first change whose text ends with `tail`; -1 at the end.
  long long wait_for_text_ending(const std::string& tail) {
    for (std::string line; read_line(line);) {
      if (line == "ready") continue;
      const auto space = line.find(' ');
      const auto text = bv::Json::parse(line.substr(space + 1)).get<std::string>();
      if (text.ends_with(tail)) return std::stoll(line.substr(0, space));
    }
    return -1;
  }
  bool wait_ready() {
    for (std::string line; read_line(line);) {
      if (line == "ready") return true;
    }
    return false;
  }

 private:
  bool read_line(std::string& line) {
    char buffer[4096];
    if (!fgets(buffer, sizeof buffer, out_)) return false;
    line = buffer;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return true;
  }

  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

struct Summary {
  double median, p90, min;
};

Summary summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[(ms.size() * 9) / 10], ms.front()};
}

// Runs a task on the UI thread and waits for it.
template <class F>
auto on_ui(bv::platform::Shell& shell, F task) {
  std::promise<decltype(task())> done;
  shell.post_to_ui([&] { done.set_value(task()); });
  return done.get_future().get();
}

// No page listens here: a paste given up is not reported.
struct NoPages final : bv::platform::EventSink {
  void emit(std::string_view, const bv::Json&) override {}
};

void drive(bv::platform::Shell& shell, Target& target, int runs) {
  NoPages no_pages;
  const bv::paste::PasteKeyChoice paste_keys;
  auto keys = bv::platform::create_key_injector();
  if (!keys) {
    std::fprintf(stderr, "%s\n", keys.message().c_str());
    std::exit(1);
  }
  // The baseline presses the same keys the pastes do.
  const std::shared_ptr<bv::platform::KeyInjector> injector = std::move(*keys);
  bv::paste::PasteQueue pastes(bv::paste::desktop_paste_services(
      {.shell = shell, .clipboard = shell.clipboard(), .keys = injector}, no_pages, paste_keys,
      /*wait_for_hotkey_release=*/{}));
  std::vector<double> ours, baseline;
  const int warm_up = 2;
  for (int i = 0; i < warm_up + runs; ++i) {
    const std::string text = " p" + std::to_string(i);
    const long long returned = on_ui(shell, [&] {
      (void)pastes.paste(text, true);
      return monotonic_ns();
    });
    const long long shown = target.wait_for_text_ending(text);
    std::this_thread::sleep_for(400ms);  // the restore is done

    const std::string direct = " k" + std::to_string(i);
    (void)on_ui(shell, [&] { return shell.clipboard().write_text(direct).ok(); });
    const long long pressed = monotonic_ns();
    (void)injector->send_paste_keys();
    const long long shown_direct = target.wait_for_text_ending(direct);
    std::this_thread::sleep_for(150ms);
    if (shown < 0 || shown_direct < 0) {
      std::fprintf(stderr, "the target stopped\n");
      std::exit(1);
    }
    if (i < warm_up) continue;
    ours.push_back(static_cast<double>(shown - returned) / 1e6);
    baseline.push_back(static_cast<double>(shown_direct - pressed) / 1e6);
  }
  const Summary o = summarise(ours), b = summarise(baseline);
  std::printf("paste: from the command's return to the text in the target entry, %d runs\n", runs);
  std::printf("  %-40s %8s %8s %8s\n", "", "median", "p90", "min");
  std::printf("  %-40s %6.1fms %6.1fms %6.1fms\n", "ours (includes the fixed 60 ms)", o.median,
              o.p90, o.min);
  std::printf("  %-40s %6.1fms %6.1fms %6.1fms\n", "baseline: Ctrl+V alone to the text", b.median,
              b.p90, b.min);
  std::printf("  our own path beyond 60 ms + baseline: %.1f ms (ratio %.2fx of 60 ms + baseline)\n",
              o.median - 60.0 - b.median, o.median / (60.0 + b.median));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paste_latency PASTE_TARGET [RUNS]\n");
    return 2;
  }
  const int runs = argc > 2 ? std::atoi(argv[2]) : 20;
  const auto storage = std::filesystem::temp_directory_path() / "bv-paste-latency";
  bv::platform::ShellOptions options;
  options.application_name = "paste-latency";
  options.application_version = "0.0.0";
  options.storage_dir = storage;
  auto shell = bv::platform::create_shell(options);
  if (!shell) {
    std::fprintf(stderr, "%s\n", shell.message().c_str());
    return 2;
  }
  Target target(argv[1]);
  if (!target.wait_ready()) {
    std::fprintf(stderr, "the paste target did not start\n");
    return 1;
  }
  // Keys go to the focused window: make sure that is the target's.
  if (std::system("xdotool search --sync --onlyvisible --name '^bv paste target$' "
                  "windowactivate --sync >/dev/null") != 0) {
    std::fprintf(stderr, "could not focus the paste target\n");
    return 1;
  }
  std::thread driver;
  bv::platform::ShellHandlers handlers;
  handlers.on_ready = [&] {
    driver = std::thread([&] {
      drive(**shell, target, runs);
      (*shell)->request_exit(0);
    });
  };
  (*shell)->set_handlers(std::move(handlers));
  const int code = (*shell)->run();
  driver.join();
  std::filesystem::remove_all(storage);
  return code;
}

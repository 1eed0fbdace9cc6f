// A 1 GiB model download from a loopback stand-in for the model repository,
// against curl(1) fetching the same file in the same run: the time ratio, the
// CPU time of the downloading thread against curl's own (a figure that moves
// less with the load of the machine than the wall time does), and how far
// the program's peak resident memory grows during the download.
//
// bench_model_download [rounds]: best of `rounds` (default 5), alternating.
#include <httplib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

#include "whisper/models.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t file_size = std::size_t{1} << 30;

class CountingSink final : public bv::platform::EventSink {
 public:
  void emit(std::string_view, const bv::Json&) override { ++count; }
  std::atomic<std::uint64_t> count{0};
};

// Peak resident set size in KiB since the last reset.
long peak_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// User and system time of the children that have ended.
double children_cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string load_average() {
  std::ifstream loadavg("/proc/loadavg");
  std::string one, five, fifteen;
  loadavg >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string load_before = load_average();
  const fs::path root = fs::temp_directory_path() / "bv-bench-model-download";
  fs::remove_all(root);
  fs::create_directories(root);
  const std::string block(64 * 1024, 'm');
  httplib::Server server;
  server.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content_provider(file_size, "application/octet-stream",
                             [&](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               const std::size_t n = std::min(block.size(), file_size - offset);
                               return sink.write(block.data(), n);
                             });
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string repo = "http://127.0.0.1:" + std::to_string(port) + "/repo";
  setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  setenv("BORVANTA_VOICE_MODEL_REPO", repo.c_str(), 1);

  const std::string curl =
      "curl -s -o " + (root / "curl.bin").string() + " " + repo + "/resolve/main/ggml-bench.bin";
  // Best of several, alternating, as other work on the machine inflates both.
  double curl_seconds = 1e9, our_seconds = 1e9;
  double curl_cpu = 1e9, our_cpu = 1e9;
  long growth = 0;
  int curl_status = 0;
  int run = 0;
  bv::Status done;
  CountingSink events;
  const fs::path model = root / "data" / "borvanta-voice" / "models" / "ggml-bench.bin";
  for (; run < rounds && done && curl_status == 0; ++run) {
    // Each download starts with no other file of ours and nothing left to
    // write back: the kernel's throttling of a writer with much dirty data
    // would otherwise fall on whichever comes second.
    fs::remove(model);
    sync();
    const double children0 = children_cpu_seconds();
    auto start = Clock::now();
    curl_status = std::system(curl.c_str());
    curl_seconds = std::min(curl_seconds, seconds_since(start));
    curl_cpu = std::min(curl_cpu, children_cpu_seconds() - children0);
    fs::remove(root / "curl.bin");
    sync();

    reset_peak();
    const long before = peak_kib();
    const double cpu0 = thread_cpu_seconds();
    start = Clock::now();
    done = bv::whisper::download_model("bench", events);
    our_seconds = std::min(our_seconds, seconds_since(start));
    our_cpu = std::min(our_cpu, thread_cpu_seconds() - cpu0);
    growth = std::max(growth, peak_kib() - before);
  }
  server.stop();
  listener.join();
  std::error_code ignored;
  const auto size = fs::file_size(model, ignored);
  fs::remove_all(root);
  if (!done || curl_status != 0 || size != file_size) {
    std::cerr << "download failed: " << (done ? "size or curl" : done.message()) << "\n";
    return 1;
  }
  const double ratio = our_seconds / curl_seconds;
  std::cout << "1 GiB model download, best of " << run << " (load average " << load_before
            << " before, " << load_average() << " after)\n"
            << "  time: ours " << our_seconds << " s, curl " << curl_seconds << " s, ratio "
            << ratio << " (target <= 1.05: " << (ratio <= 1.05 ? "met" : "MISSED") << ")\n"
            << "  CPU: ours " << our_cpu << " s (downloading thread), curl " << curl_cpu
            << " s, ratio " << our_cpu / curl_cpu << "\n"
            << "  peak memory growth: " << growth / 1024.0 << " MiB (target <= 32), "
            << events.count / run << " progress events per download\n";
  return 0;
}

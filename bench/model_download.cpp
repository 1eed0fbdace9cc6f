// A 1 GiB model download from a loopback stand-in for the model repository,
// against curl(1) fetching the same file in the same run: the time ratio and
// how far the program's peak resident memory grows during the download.
#include <httplib.h>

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

}  // namespace

int main() {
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
  // Best of three, alternating, as other work on the machine inflates both.
  double curl_seconds = 1e9;
  double our_seconds = 1e9;
  long growth = 0;
  int curl_status = 0;
  bv::Status done;
  CountingSink events;
  for (int run = 0; run < 3 && done && curl_status == 0; ++run) {
    auto start = Clock::now();
    curl_status = std::system(curl.c_str());
    curl_seconds = std::min(curl_seconds, seconds_since(start));
    fs::remove(root / "curl.bin");

    reset_peak();
    const long before = peak_kib();
    start = Clock::now();
    done = bv::whisper::download_model("bench", events);
    our_seconds = std::min(our_seconds, seconds_since(start));
    growth = std::max(growth, peak_kib() - before);
  }
  server.stop();
  listener.join();
  std::error_code ignored;
  const auto size =
      fs::file_size(root / "data" / "borvanta-voice" / "models" / "ggml-bench.bin", ignored);
  fs::remove_all(root);
  if (!done || curl_status != 0 || size != file_size) {
    std::cerr << "download failed: " << (done ? "size or curl" : done.message()) << "\n";
    return 1;
  }
  std::cout << "1 GiB model download: ours " << our_seconds << " s, curl " << curl_seconds
            << " s, ratio " << our_seconds / curl_seconds << " (target <= 1.1)\n"
            << "peak memory growth: " << growth / 1024.0 << " MiB (target <= 32), "
            << events.count / 3 << " progress events per download\n";
  return 0;
}

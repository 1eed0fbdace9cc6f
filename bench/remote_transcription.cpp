// Remote transcription of a 30-second recording against curl(1) posting the
// same multipart request to the same loopback stand-in, in one run.
//
// Both sides open a new connection per request, send the same headers
// (Authorization, no Expect) and the same three parts; the stand-in reads
// the whole form and answers a small JSON reply. Ours is timed around the
// call, from reading the file to the extracted text. curl is timed twice:
// by its own %{time_total} (the transfer only, without starting the
// program), which is the baseline of the target, and from outside (the
// whole process), for reference.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "stt/transcribe_remote.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double target_ratio = 1.2;

// 30 s of a 440 Hz tone with a little noise, mono 16-bit at 48 kHz: what
// the recorder writes (canonical 44-byte header).
std::string thirty_second_recording() {
  constexpr std::uint32_t rate = 48000, seconds = 30;
  const std::uint32_t data_bytes = rate * seconds * 2;
  std::string wav;
  auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto put16 = [&](std::uint16_t v) {
    wav += static_cast<char>(v & 0xFF);
    wav += static_cast<char>(v >> 8);
  };
  wav += "RIFF";
  put32(36 + data_bytes);
  wav += "WAVEfmt ";
  put32(16);
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  wav += "data";
  put32(data_bytes);
  std::mt19937 noise(7);
  std::uniform_int_distribution<int> jitter(-300, 300);
  for (std::uint32_t i = 0; i < rate * seconds; ++i) {
    const double tone = 8000.0 * std::sin(2 * 3.14159265358979 * 440.0 * i / rate);
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(tone + jitter(noise))));
  }
  return wav;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const auto n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct CurlRun {
  double transfer_ms = -1;  // curl's own %{time_total}
  double process_ms = -1;   // the whole program, from outside
};

CurlRun run_curl(const std::string& audio, const std::string& url) {
  const std::string command =
      "curl -sS -o /dev/null -w '%{time_total}' -H 'Authorization: Bearer bench-key' "
      "-H 'Expect:' -F 'file=@" +
      audio +
      ";type=audio/wav' -F model=whisper-1 "
      "-F response_format=json '" +
      url + "'";
  CurlRun run;
  const auto start = Clock::now();
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char out[64] = {};
  const std::size_t n = std::fread(out, 1, sizeof out - 1, pipe);
  const int status = pclose(pipe);
  run.process_ms = ms_since(start);
  if (status != 0 || n == 0) return {};
  run.transfer_ms = std::atof(out) * 1000.0;
  return run;
}

int parse_runs(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--runs") return std::max(1, std::atoi(argv[i + 1]));
  }
  return 21;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = parse_runs(argc, argv);
  if (std::system("curl --version >/dev/null 2>&1") != 0) {
    std::cerr << "curl is not installed\n";
    return 2;
  }

  const auto folder = std::filesystem::temp_directory_path() /
                      ("bv-bench-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const auto audio = (folder / "0b6f2f9e-4a39-4d8e-9c39-5d2b1f0e7a11.wav").string();
  const std::string recording = thirty_second_recording();
  std::ofstream(audio, std::ios::binary) << recording;

  httplib::Server server;
  std::size_t bad_requests = 0;
  server.Post("/v1/audio/transcriptions", [&](const httplib::Request& req, httplib::Response& res) {
    const bool complete =
        req.has_file("file") && req.get_file_value("file").content.size() == recording.size();
    if (!complete || req.get_header_value("Authorization") != "Bearer bench-key") ++bad_requests;
    res.set_content(R"({"text":"The quick brown fox jumps over the lazy dog."})",
                    "application/json");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string root = "http://127.0.0.1:" + std::to_string(port) + "/v1";

  bv::stt::TranscribeRequest request{"custom", audio, "bench-key", root, "whisper-1", "en"};
  const bv::stt::RemoteSettings settings{};
  auto ours_once = [&]() -> double {
    const auto start = Clock::now();
    auto text = bv::stt::transcribe_remote(request, settings);
    const double ms = ms_since(start);
    if (!text) {
      std::cerr << "transcribe_remote failed: " << text.message() << "\n";
      return -1;
    }
    return ms;
  };

  // One unmeasured round each fills the file cache and warms both paths.
  ours_once();
  run_curl(audio, root + "/audio/transcriptions");

  std::vector<double> ours, curl_transfer, curl_process;
  bool failed = false;
  for (int i = 0; i < runs && !failed; ++i) {
    // Alternate who goes first, so that drift in the machine's load is shared.
    for (int side = 0; side < 2; ++side) {
      if ((i + side) % 2 == 0) {
        const double ms = ours_once();
        failed |= ms < 0;
        ours.push_back(ms);
      } else {
        const auto c = run_curl(audio, root + "/audio/transcriptions");
        failed |= c.transfer_ms < 0;
        curl_transfer.push_back(c.transfer_ms);
        curl_process.push_back(c.process_ms);
      }
    }
  }
  server.stop();
  listener.join();
  std::filesystem::remove_all(folder);
  if (failed || bad_requests) {
    std::cerr << "a run failed (" << bad_requests << " incomplete requests at the stand-in)\n";
    return 1;
  }

  const double ours_median = median(ours);
  const double transfer_median = median(curl_transfer);
  const double process_median = median(curl_process);
  std::printf("remote transcription of a 30 s recording (%.2f MB), %d runs each\n",
              static_cast<double>(recording.size()) / 1e6, runs);
  std::printf("  ours (transcribe_remote)      median %7.2f ms  min %7.2f ms\n", ours_median,
              *std::min_element(ours.begin(), ours.end()));
  std::printf("  curl, transfer (time_total)   median %7.2f ms  min %7.2f ms\n", transfer_median,
              *std::min_element(curl_transfer.begin(), curl_transfer.end()));
  std::printf("  curl, whole process           median %7.2f ms  min %7.2f ms\n", process_median,
              *std::min_element(curl_process.begin(), curl_process.end()));
  std::printf("ratio ours / curl transfer: %.2fx (target <= %.1fx)\n",
              ours_median / transfer_median, target_ratio);
  std::printf("ratio of the fastest runs:  %.2fx (steadier on a busy machine)\n",
              *std::min_element(ours.begin(), ours.end()) /
                  *std::min_element(curl_transfer.begin(), curl_transfer.end()));
  std::printf("ratio ours / curl process:  %.2fx (for reference)\n", ours_median / process_median);
  return 0;
}

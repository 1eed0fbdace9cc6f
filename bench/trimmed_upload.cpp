// What trimming the silence around the speech saves: a 5 s utterance with
// 2 s of silence on each side, sent whole and sent trimmed, in one run.
//
// The stand-in for the speech service (Deepgram's protocol, on loopback)
// waits in proportion to the audio it receives, as a real service's
// recogniser does, then answers. Each take is timed from the end of the
// recording to the text: for the trimmed one that includes reading the
// whole take, finding the speech and writing the copy. Bytes are what the
// stand-in received. The baseline is the untrimmed take, sent the way the
// program sent every take before trimming.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio/samples.hpp"
#include "audio/speech_check.hpp"
#include "audio/wav_writer.hpp"
#include "stt/transcribe_remote.hpp"

namespace {

using Clock = std::chrono::steady_clock;
constexpr unsigned rate = 48000;
// The stand-in's recogniser: this long per second of audio received.
constexpr double service_ms_per_audio_second = 150;
constexpr int runs = 7;
constexpr double target_ratio = 0.75;  // trimmed release→text against whole

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// espeak-ng's speech made 5 s long by sox, with 2 s of silence each side.
bool make_take(const std::filesystem::path& dir, const std::filesystem::path& take) {
  const auto spoken = dir / "spoken.wav";
  const std::string command = "espeak-ng -w '" + spoken.string() +
                              "' 'the quarterly report is ready and the whole team will review it "
                              "together on friday morning before lunch' && "
                              "sox -V1 '" +
                              spoken.string() + "' -r " + std::to_string(rate) +
                              " -c 1 -b 16 -e signed-integer '" + take.string() +
                              "' pad 0 5 trim 0 5 pad 2 2";
  return std::system(command.c_str()) == 0;
}

struct Stand_in {
  httplib::Server server;
  std::atomic<std::size_t> last_bytes{0};
  std::thread listener;
  int port = 0;

  Stand_in() {
    server.Post("/v1/listen", [this](const httplib::Request& req, httplib::Response& res) {
      last_bytes = req.body.size();
      const double seconds = double(req.body.size() - 44) / (rate * 2);
      std::this_thread::sleep_for(
          std::chrono::duration<double, std::milli>(seconds * service_ms_per_audio_second));
      res.set_content(R"({"results":{"channels":[{"alternatives":[{"transcript":"ok"}]}]}})",
                      "application/json");
    });
    port = server.bind_to_any_port("127.0.0.1");
    listener = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Stand_in() {
    server.stop();
    listener.join();
  }
};

struct Sent {
  double ms = 0;
  std::size_t bytes = 0;
};

Sent send(Stand_in& service, const bv::stt::RemoteSettings& settings,
          const std::filesystem::path& take, bool trim, const std::filesystem::path& copies) {
  const auto start = Clock::now();
  std::string path = take.string();
  if (trim) path = bv::audio::check_speech(path, true, copies).send_path;
  const bv::stt::TranscribeRequest request{"deepgram",   path,     "bench-key",
                                           std::nullopt, "nova-3", "en"};
  auto text = bv::stt::transcribe_remote(request, settings);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!text) {
    std::fprintf(stderr, "transcription failed: %s\n", text.message().c_str());
    std::exit(1);
  }
  return {ms, service.last_bytes.load()};
}

}  // namespace

int main() {
  const auto dir = std::filesystem::temp_directory_path() / "bv-bench-trimmed-upload";
  std::filesystem::create_directories(dir);
  const auto take = dir / "take.wav";
  if (!make_take(dir, take)) {
    std::fprintf(stderr, "espeak-ng and sox are needed\n");
    return 2;
  }
  Stand_in service;
  bv::stt::RemoteSettings settings;
  settings.roots["deepgram"] = "http://127.0.0.1:" + std::to_string(service.port) + "/v1";

  std::vector<double> whole_ms, trimmed_ms;
  std::size_t whole_bytes = 0, trimmed_bytes = 0;
  for (int run = 0; run < runs; ++run) {
    // Alternated, so that a busy moment of the machine falls on both alike.
    const Sent whole = send(service, settings, take, false, dir / "trimmed");
    const Sent trimmed = send(service, settings, take, true, dir / "trimmed");
    whole_ms.push_back(whole.ms);
    trimmed_ms.push_back(trimmed.ms);
    whole_bytes = whole.bytes;
    trimmed_bytes = trimmed.bytes;
  }
  const double ratio = median(trimmed_ms) / median(whole_ms);
  std::printf("take: 5 s of speech with 2 s of silence each side, %u Hz, %d runs each\n", rate,
              runs);
  std::printf("stand-in: %.0f ms per second of audio received\n", service_ms_per_audio_second);
  std::printf("bytes sent:        whole %zu, trimmed %zu (%.2f of whole)\n", whole_bytes,
              trimmed_bytes, double(trimmed_bytes) / double(whole_bytes));
  std::printf("release -> text:   whole %.1f ms, trimmed %.1f ms (median)\n", median(whole_ms),
              median(trimmed_ms));
  std::printf("ratio trimmed/whole: %.2f (target <= %.2f) %s\n", ratio, target_ratio,
              ratio <= target_ratio ? "met" : "MISSED");
  std::filesystem::remove_all(dir);
  return 0;
}

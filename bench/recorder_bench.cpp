// The recorder's two costs that a user would notice:
//
// 1. The stream callback's CPU time per second of 48 kHz stereo float input
//    (target: under 0.5 % of real time), against a baseline that only
//    converts each sample to 16 bits and writes it through the same WAV
//    writer: the least any recorder has to do.
// 2. The delay from start_recording's reply to the first captured block
//    (target: under 60 ms, so the first words are not cut), against a bare
//    input stream opened on the same device in the same run.
//
// The second part needs an audio server: run it under
// scripts/with-pulseaudio.sh (or `cmake --build <dir> --target bench_recorder`).
// Without one it is skipped. Figures only; the exit code says whether
// everything could be measured.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/capture_callback.hpp"
#include "audio/recorder.hpp"
#include "audio/samples.hpp"
#include "audio/wav_writer.hpp"
#include "platform/audio_input.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using bv::audio::Clock;

constexpr unsigned rate = 48000;
constexpr unsigned channels = 2;
constexpr unsigned block_frames = 480;  // 10 ms, as the Linux backend asks for
constexpr int audio_seconds = 120;

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class CountingEvents final : public bv::platform::EventSink {
 public:
  void emit(std::string_view, const bv::Json&) override { ++count; }
  std::atomic<int> count = 0;
};

std::vector<float> speech_like_block(int index) {
  std::vector<float> block(block_frames * channels);
  for (unsigned f = 0; f < block_frames; ++f) {
    double t = (index * block_frames + f) / static_cast<double>(rate);
    auto v = static_cast<float>(0.3 * std::sin(2 * std::numbers::pi * 220 * t) *
                                std::sin(2 * std::numbers::pi * 3 * t));
    block[f * channels] = v;
    block[f * channels + 1] = v * 0.8f;
  }
  return block;
}

// CPU seconds for `seconds` of input through `process`.
template <class Process>
double cpu_for_input(const std::vector<std::vector<float>>& blocks, int seconds, Process process) {
  int count = seconds * static_cast<int>(rate / block_frames);
  double start = thread_cpu_seconds();
  for (int i = 0; i < count; ++i) {
    const auto& block = blocks[static_cast<std::size_t>(i) % blocks.size()];
    process(block.data(), block.size());
  }
  return thread_cpu_seconds() - start;
}

bool callback_cost(const fs::path& dir) {
  std::vector<std::vector<float>> blocks;
  for (int i = 0; i < 100; ++i) blocks.push_back(speech_like_block(i));

  auto baseline_writer = bv::audio::WavWriter::create(dir / "baseline.wav", rate);
  auto ours_writer = bv::audio::WavWriter::create(dir / "ours.wav", rate);
  if (!baseline_writer || !ours_writer) {
    std::printf("callback cost: cannot create files in %s\n", dir.c_str());
    return false;
  }
  auto baseline_block = [&](const float* s, std::size_t n) {
    for (std::size_t i = 0; i < n; i += channels) {
      (void)baseline_writer->write_sample(bv::audio::to_i16(s[i]));
    }
  };

  auto sink = std::make_shared<bv::audio::WavSink>();
  sink->put(std::move(*ours_writer));
  CountingEvents events;
  bv::audio::CaptureShared shared{sink,
                                  std::make_shared<bv::audio::LevelHistory>(),
                                  std::make_shared<bv::audio::LevelGate>(Clock::now()),
                                  "recording:level",
                                  &events,
                                  &Clock::now};
  bv::audio::CaptureCallback callback(bv::platform::SampleFormat::f32, channels, shared);
  auto our_block = [&](const float* s, std::size_t n) { callback.on_block(s, n); };

  // Alternating rounds after a warm-up of each, so both meet the same
  // caches and the same file-system state.
  constexpr int rounds = 6;
  constexpr int round_seconds = audio_seconds / rounds;
  (void)cpu_for_input(blocks, 2, baseline_block);
  (void)cpu_for_input(blocks, 2, our_block);
  double baseline = 0, ours = 0;
  for (int r = 0; r < rounds; ++r) {
    baseline += cpu_for_input(blocks, round_seconds, baseline_block);
    ours += cpu_for_input(blocks, round_seconds, our_block);
  }
  (void)baseline_writer->finalize();
  if (auto w = sink->take()) (void)w->finalize();

  std::printf("callback cost for %d s of 48 kHz stereo float input, %u-frame blocks:\n",
              audio_seconds, block_frames);
  std::printf("  ours      %8.3f ms CPU = %.4f %% of real time (target < 0.5 %%)\n", ours * 1e3,
              100 * ours / audio_seconds);
  std::printf("  baseline  %8.3f ms CPU = %.4f %% of real time (convert + write only)\n",
              baseline * 1e3, 100 * baseline / audio_seconds);
  std::printf("  ratio ours / baseline: %.2f\n", ours / baseline);
  return true;
}

struct Stats {
  double median_ms, max_ms;
};

Stats stats_of(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

double ms_between(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The real input, noting when each stream's first block arrives.
class TimedInput final : public bv::platform::AudioInput {
 public:
  explicit TimedInput(std::shared_ptr<AudioInput> real) : real_(std::move(real)) {}

  bv::Result<std::vector<bv::platform::InputDevice>> input_devices() override {
    return real_->input_devices();
  }
  std::optional<bv::platform::InputDevice> default_input_device() override {
    return real_->default_input_device();
  }
  bv::Result<bv::platform::InputConfig> default_input_config(
      const bv::platform::InputDevice& device) override {
    return real_->default_input_config(device);
  }
  bv::Result<std::unique_ptr<bv::platform::InputStream>> start_stream(
      const bv::platform::InputDevice& device, const bv::platform::InputConfig& config,
      bv::platform::StreamHandlers handlers) override {
    first_.store(Clock::time_point::min());
    auto forward = std::move(handlers.on_block);
    handlers.on_block = [this, forward](const void* samples, std::size_t count) {
      auto none = Clock::time_point::min();
      first_.compare_exchange_strong(none, Clock::now());
      if (forward) forward(samples, count);
    };
    return real_->start_stream(device, config, std::move(handlers));
  }

  // The first block of the latest stream, waiting up to two seconds for it.
  std::optional<Clock::time_point> first_block() {
    auto deadline = Clock::now() + 2s;
    while (first_.load() == Clock::time_point::min()) {
      if (Clock::now() > deadline) return std::nullopt;
      std::this_thread::sleep_for(100us);
    }
    return first_.load();
  }

 private:
  std::shared_ptr<AudioInput> real_;
  std::atomic<Clock::time_point> first_{Clock::time_point::min()};
};

struct Delays {
  double from_request_ms, from_reply_ms;
};

std::optional<Delays> recorder_delay(bv::audio::Recorder& recorder, TimedInput& input,
                                     const fs::path& file) {
  auto requested = Clock::now();
  auto started = recorder.start(std::nullopt, file, "recording:level");
  auto replied = Clock::now();
  if (!started) {
    std::printf("  start_recording failed: %s\n", started.message().c_str());
    return std::nullopt;
  }
  auto first = input.first_block();
  (void)recorder.stop();
  if (!first) return std::nullopt;
  return Delays{ms_between(requested, *first), ms_between(replied, *first)};
}

// A bare stream on the same device: from asking for it to its first block.
std::optional<double> bare_delay(TimedInput& input) {
  auto requested = Clock::now();
  auto device = input.default_input_device();
  if (!device) return std::nullopt;
  auto config = input.default_input_config(*device);
  if (!config) return std::nullopt;
  bv::platform::StreamHandlers handlers;
  handlers.on_block = [](const void*, std::size_t) {};
  auto stream = input.start_stream(*device, *config, handlers);
  if (!stream) return std::nullopt;
  auto first = input.first_block();
  stream->reset();
  if (!first) return std::nullopt;
  return ms_between(requested, *first);
}

bool first_block_delay(const fs::path& dir) {
  auto input = std::make_shared<TimedInput>(bv::platform::create_audio_input());
  if (!input->default_input_device()) {
    std::printf(
        "first-block delay: skipped, no default input device (run under "
        "scripts/with-pulseaudio.sh)\n");
    return true;
  }
  CountingEvents events;
  bv::audio::Recorder recorder(input, events);
  if (!recorder.start_worker()) return false;

  constexpr int runs = 20;
  std::vector<double> from_request, from_reply, bare;
  for (int i = 0; i < runs; ++i) {
    auto o = recorder_delay(recorder, *input, dir / ("delay-" + std::to_string(i) + ".wav"));
    auto b = bare_delay(*input);
    if (!o || !b) {
      std::printf("first-block delay: run %d could not be measured\n", i);
      return false;
    }
    from_request.push_back(o->from_request_ms);
    from_reply.push_back(o->from_reply_ms);
    bare.push_back(*b);
  }
  auto reply = stats_of(from_reply), request = stats_of(from_request), base = stats_of(bare);
  std::printf("first-block delay on the default input device, %d runs:\n", runs);
  std::printf(
      "  from start_recording's reply    median %7.2f ms, max %7.2f ms (target < 60 ms;\n"
      "                                  negative: the block came before the reply)\n",
      reply.median_ms, reply.max_ms);
  std::printf("  from start_recording's request  median %7.2f ms, max %7.2f ms\n",
              request.median_ms, request.max_ms);
  std::printf("  baseline: bare stream, request  median %7.2f ms, max %7.2f ms\n", base.median_ms,
              base.max_ms);
  std::printf("  ratio of request medians ours / baseline: %.2f\n",
              request.median_ms / base.median_ms);
  return true;
}

}  // namespace

int main() {
  auto dir = fs::temp_directory_path() / ("bv-recorder-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  bool ok = callback_cost(dir);
  ok = first_block_delay(dir) && ok;
  fs::remove_all(dir);
  return ok ? 0 : 1;
}

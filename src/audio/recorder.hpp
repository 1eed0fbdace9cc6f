// The recorder: one long-lived worker thread owns the input stream and the
// open recording, and serves Start, Stop and Shutdown one at a time in
// arrival order. Commands only send requests and wait for the answers; the
// level history is shared with the stream callback.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "audio/level_gate.hpp"
#include "audio/level_history.hpp"
#include "audio/recorder_queue.hpp"
#include "base/result.hpp"
#include "platform/audio_input.hpp"
#include "platform/events.hpp"
#include "platform/thread.hpp"

namespace bv::audio {

class Recorder {
 public:
  static constexpr std::size_t worker_stack_bytes = 2u << 20;

  // A null `input` is a system without audio: no devices at all.
  Recorder(std::shared_ptr<platform::AudioInput> input, platform::EventSink& events,
           ClockSource clock = &Clock::now);
  // Shuts the worker down, so a capture under way ends as a complete file.
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  Status start_worker();

  // Ends any running capture (its file finalised and kept), clears the
  // level history, then starts a new one; answers the capture id.
  Result<std::string> start(std::optional<std::string> device_id,
                            std::optional<std::filesystem::path> output_path,
                            std::string level_event);
  // Answers the finished file's path, or "" for a capture without a file.
  Result<std::string> stop();

  // The microphone test: a capture without a file that gives way to a
  // recording and never ends one. Starting it while a recording runs fails
  // with `recording_in_progress`; stopping it then fails with "not recording".
  Status start_test(std::optional<std::string> device_id, std::string level_event);
  Status stop_test();
  static constexpr std::string_view recording_in_progress = "a dictation is being recorded";

  // Ends a running capture and the worker, waiting for the worker at most
  // `wait`: a stuck audio system must not keep the program from ending.
  // Later requests fail as sent on a closed channel.
  void shutdown(std::chrono::milliseconds wait = std::chrono::seconds(5));

  // True from a dictation's successful start until the next stop; a
  // microphone test never counts.
  bool recording() const { return recording_; }

  LevelHistory& levels() { return *history_; }
  platform::AudioInput& input() { return *input_; }

 private:
  Result<std::string> request(RecorderCommand command, std::future<Result<std::string>> answer);

  std::shared_ptr<platform::AudioInput> input_;
  platform::EventSink& events_;
  ClockSource clock_;
  std::shared_ptr<LevelHistory> history_ = std::make_shared<LevelHistory>();
  std::shared_ptr<RecorderQueue> queue_ = std::make_shared<RecorderQueue>();
  std::unique_ptr<platform::NativeThread> worker_;
  std::future<void> worker_ended_;
  std::atomic<bool> recording_{false};
};

}  // namespace bv::audio

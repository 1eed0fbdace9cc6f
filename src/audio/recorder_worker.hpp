// The recorder worker's side: the one capture slot and what each request
// does to it. Runs on the worker thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "audio/capture_callback.hpp"
#include "audio/level_gate.hpp"
#include "audio/level_history.hpp"
#include "audio/recorder_queue.hpp"
#include "base/result.hpp"
#include "platform/audio_input.hpp"
#include "platform/events.hpp"

namespace bv::audio {

class RecorderWorker {
 public:
  RecorderWorker(std::shared_ptr<platform::AudioInput> input, platform::EventSink& events,
                 ClockSource clock, std::shared_ptr<LevelHistory> history)
      : input_(std::move(input)),
        events_(events),
        clock_(std::move(clock)),
        history_(std::move(history)) {}
  ~RecorderWorker() {
    end_capture();
    close_retired_stream();
  }

  // Serves requests until Shutdown.
  void run(RecorderQueue& queue);

  Result<std::string> start(const StartCommand& command);
  // Takes the recording out of the capture and finalises it; the stream is
  // kept open until close_retired_stream.
  Result<std::string> stop(const StopCommand& command);
  void close_retired_stream();
  // Stops the stream and finalises the file, errors ignored; nothing is
  // reported about the ended capture.
  void end_capture();

 private:
  struct ActiveCapture {
    std::unique_ptr<platform::InputStream> stream;
    std::shared_ptr<WavSink> sink;
    std::optional<std::filesystem::path> output_path;
    std::string capture_id;
  };

  bool recording() const { return capture_ && capture_->output_path.has_value(); }
  Result<platform::InputDevice> choose_device(const std::optional<std::string>& id);
  Result<std::unique_ptr<platform::InputStream>> start_stream(const platform::InputDevice& device,
                                                              const platform::InputConfig& config,
                                                              const StartCommand& command,
                                                              std::shared_ptr<WavSink> sink);

  std::shared_ptr<platform::AudioInput> input_;
  platform::EventSink& events_;
  ClockSource clock_;
  std::shared_ptr<LevelHistory> history_;
  std::optional<ActiveCapture> capture_;
  std::unique_ptr<platform::InputStream> retired_stream_;
};

}  // namespace bv::audio

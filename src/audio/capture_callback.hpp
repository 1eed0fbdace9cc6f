// What the stream callback does with each block of input: convert, down-mix,
// write to the recording (when there is one), meter, and emit the level at
// most once per gate interval. The shared pieces each have their own lock,
// taken one after another and never together: WAV sink, level history,
// level gate.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "audio/level_gate.hpp"
#include "audio/level_history.hpp"
#include "audio/wav_writer.hpp"
#include "platform/audio_input.hpp"
#include "platform/events.hpp"

namespace bv::audio {

// The open recording of a capture, or nothing for a meter-only capture.
class WavSink {
 public:
  void put(WavWriter writer);
  std::optional<WavWriter> take();
  // Writes the samples if a writer is in the sink; failed samples are dropped.
  void write(const std::vector<float>& mono);

 private:
  std::mutex mutex_;
  std::optional<WavWriter> writer_;
};

struct CaptureShared {
  std::shared_ptr<WavSink> sink;
  std::shared_ptr<LevelHistory> history;
  std::shared_ptr<LevelGate> gate;
  std::string level_event;
  platform::EventSink* events = nullptr;  // outlives every capture
  ClockSource clock;
};

class CaptureCallback {
 public:
  CaptureCallback(platform::SampleFormat format, unsigned channels, CaptureShared shared)
      : format_(format), channels_(channels), shared_(std::move(shared)) {}

  // Runs on the stream thread only; the scratch buffers are reused.
  void on_block(const void* samples, std::size_t count);

 private:
  platform::SampleFormat format_;
  unsigned channels_;
  CaptureShared shared_;
  std::vector<float> converted_;
  std::vector<float> mono_;
};

}  // namespace bv::audio

// An audio system for tests: devices are set up by the test, and the test
// feeds the running stream's blocks itself, on its own thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio_input.hpp"

namespace bv::platform::fake {

struct FakeDevice {
  std::optional<std::string> name;
  InputConfig config{2, 48000, SampleFormat::f32, "f32"};
};

class FakeAudioInput final : public AudioInput {
 public:
  Result<std::vector<InputDevice>> input_devices() override;
  std::optional<InputDevice> default_input_device() override;
  Result<InputConfig> default_input_config(const InputDevice& device) override;
  Result<std::unique_ptr<InputStream>> start_stream(const InputDevice& device,
                                                    const InputConfig& config,
                                                    StreamHandlers handlers) override;

  // Hands a block to the running stream as its thread would; false when no
  // stream runs.
  bool feed(const void* samples, std::size_t count);
  bool feed(const std::vector<float>& samples) { return feed(samples.data(), samples.size()); }
  // Reports an error as a running stream would.
  void report_error(const std::string& error);
  bool streaming() const;
  // The device names streams were started on, in order.
  std::vector<std::string> started() const;

  // Set-up; change only while no stream runs.
  std::vector<FakeDevice> devices;
  std::optional<std::size_t> default_device;  // index into devices
  std::optional<std::string> enumeration_failure;
  std::optional<std::string> start_failure;
  // Runs as a stream is being closed, before it stops delivering blocks: a
  // real server takes its time here.
  std::function<void()> while_stream_closes;
  // Runs as the devices are listed: a real server can take its time, or hang.
  std::function<void()> while_listing;

 private:
  class Stream;
  friend class Stream;

  mutable std::mutex mutex_;
  std::optional<StreamHandlers> live_;
  std::vector<std::string> started_;
};

}  // namespace bv::platform::fake

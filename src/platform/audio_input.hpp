// Microphone capture: the input devices, their default configuration and a
// live input stream. One implementation per backend.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace bv::platform {

// The sample formats the program converts; a device may offer others.
enum class SampleFormat { i16, u16, f32 };

struct InputDevice {
  // nullopt when the backend could not read the name.
  std::optional<std::string> name;
  // The backend's handle for the device at the moment it was listed; device
  // lists change when devices come and go, so the backend checks it again
  // by name before using it.
  unsigned key = 0;
};

struct InputConfig {
  unsigned channels = 0;
  unsigned sample_rate = 0;
  std::optional<SampleFormat> format;  // nullopt: none of the formats above
  std::string format_name;             // the backend's name for the format
};

// Capture runs while the stream exists; destroying it stops the capture and
// waits until no handler runs any more.
class InputStream {
 public:
  virtual ~InputStream() = default;
};

struct StreamHandlers {
  // Interleaved samples in the configuration's format, on the backend's
  // stream thread; `count` is samples, not frames.
  std::function<void(const void* samples, std::size_t count)> on_block;
  // Errors the backend reports after the stream started, on any thread.
  std::function<void(const std::string& error)> on_error;
};

// Every call may come from any thread.
class AudioInput {
 public:
  virtual ~AudioInput() = default;

  // Devices that can capture, in the backend's order.
  virtual Result<std::vector<InputDevice>> input_devices() = 0;
  // nullopt when the system has no default input device.
  virtual std::optional<InputDevice> default_input_device() = 0;
  virtual Result<InputConfig> default_input_config(const InputDevice& device) = 0;
  // Builds and starts a stream with the given configuration.
  virtual Result<std::unique_ptr<InputStream>> start_stream(const InputDevice& device,
                                                            const InputConfig& config,
                                                            StreamHandlers handlers) = 0;
};

std::shared_ptr<AudioInput> create_audio_input();

}  // namespace bv::platform

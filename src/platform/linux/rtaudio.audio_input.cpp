// Microphone capture through RtAudio's PulseAudio API, which also serves
// PipeWire systems through pipewire-pulse. RtAudio numbers devices by
// position, and positions move when devices come and go (the default device
// is listed first), so every use finds the device again by name.
#include <RtAudio.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/audio_input.hpp"

namespace bv::platform {

namespace {

// What the stream thread reaches through RtAudio's user-data pointer.
struct StreamState {
  StreamHandlers handlers;
  unsigned channels = 0;
  bool read_failed = false;  // touched on the stream thread only
};

// RtAudio hands errors to one plain function without user data, on the
// thread that met them. While a thread is inside a call to RtAudio
// (opening, starting, stopping) the errors are that call's result; on a
// stream's own thread they belong to that stream.
thread_local std::string* call_error = nullptr;
thread_local StreamState* stream_of_thread = nullptr;

void on_rtaudio_error(RtAudioError::Type type, const std::string& text) {
  if (type == RtAudioError::DEBUG_WARNING) return;
  if (call_error) {
    if (type != RtAudioError::WARNING && call_error->empty()) *call_error = text;
    return;
  }
  if (StreamState* state = stream_of_thread) {
    state->read_failed = true;
    if (state->handlers.on_error) state->handlers.on_error(text);
  }
}

// Collects the errors RtAudio reports through the callback during a call.
class CallErrors {
 public:
  CallErrors() { call_error = &text_; }
  ~CallErrors() { call_error = nullptr; }
  CallErrors(const CallErrors&) = delete;
  CallErrors& operator=(const CallErrors&) = delete;
  Status status() const {
    if (text_.empty()) return {};
    return error(text_);
  }

 private:
  std::string text_;
};

// RtAudio throws its errors when no stream is open.
template <class F>
auto guarded(F work) -> decltype(work()) {
  try {
    return work();
  } catch (const std::exception& e) {
    return error(e.what());
  }
}

std::unique_ptr<RtAudio> open_api() {
  auto audio = std::make_unique<RtAudio>(RtAudio::LINUX_PULSE);
  // Warnings would go to standard error, which is kept for stream errors.
  audio->showWarnings(false);
  return audio;
}

bool can_capture(const RtAudio::DeviceInfo& info) { return info.probed && info.inputChannels > 0; }

InputDevice device_of(unsigned index, const RtAudio::DeviceInfo& info) {
  InputDevice device;
  if (!info.name.empty()) device.name = info.name;
  device.key = index;
  return device;
}

// The device's position now: where it was listed if it is still there,
// else wherever a device of that name went.
Result<unsigned> locate(RtAudio& audio, const InputDevice& device) {
  unsigned count = audio.getDeviceCount();
  auto matches = [&](unsigned index) {
    auto info = audio.getDeviceInfo(index);
    return can_capture(info) && (device.name ? info.name == *device.name : info.name.empty());
  };
  if (device.key < count && matches(device.key)) return device.key;
  if (device.name) {
    for (unsigned i = 0; i < count; ++i) {
      if (matches(i)) return i;
    }
  }
  return error("The requested device is no longer available. For example, it has been unplugged.");
}

struct FormatChoice {
  std::optional<SampleFormat> format;
  const char* name;
};

// Float first, as the server then converts without losing anything.
FormatChoice choose_format(RtAudioFormat native) {
  if (native & RTAUDIO_FLOAT32) return {SampleFormat::f32, "RTAUDIO_FLOAT32"};
  if (native & RTAUDIO_SINT16) return {SampleFormat::i16, "RTAUDIO_SINT16"};
  if (native & RTAUDIO_SINT24) return {std::nullopt, "RTAUDIO_SINT24"};
  if (native & RTAUDIO_SINT32) return {std::nullopt, "RTAUDIO_SINT32"};
  if (native & RTAUDIO_FLOAT64) return {std::nullopt, "RTAUDIO_FLOAT64"};
  if (native & RTAUDIO_SINT8) return {std::nullopt, "RTAUDIO_SINT8"};
  return {std::nullopt, "none"};
}

RtAudioFormat rtaudio_format(SampleFormat format) {
  // RtAudio has no unsigned 16-bit format; no configuration chosen here
  // asks for one.
  return format == SampleFormat::f32 ? RTAUDIO_FLOAT32 : RTAUDIO_SINT16;
}

int on_rtaudio_block(void*, void* input, unsigned frames, double, RtAudioStreamStatus, void* user) {
  auto* state = static_cast<StreamState*>(user);
  stream_of_thread = state;
  // After a failed read the buffer still holds the block before it, and a
  // broken connection fails every read at once: passing such blocks on
  // would fill the recording with repeats as fast as the thread can spin.
  // Ending the library's loop keeps what was captured; stopping the
  // capture still finalises it.
  if (state->read_failed) return 2;
  if (!input) return 0;
  try {
    state->handlers.on_block(input, static_cast<std::size_t>(frames) * state->channels);
  } catch (...) {
    // Nothing may unwind into the audio library's thread; the block is lost.
  }
  return 0;
}

class RtAudioStream final : public InputStream {
 public:
  RtAudioStream(StreamHandlers handlers, unsigned channels)
      : state_(std::make_unique<StreamState>(StreamState{std::move(handlers), channels})) {}

  ~RtAudioStream() override {
    if (!audio_) return;
    CallErrors ignored;
    try {
      if (audio_->isStreamRunning()) audio_->stopStream();
      if (audio_->isStreamOpen()) audio_->closeStream();
    } catch (const std::exception&) {
      // Stopping a stream whose server went away can fail; it is gone either way.
    }
  }

  Status open_and_start(const InputDevice& device, unsigned sample_rate, SampleFormat format) {
    audio_ = open_api();
    auto index = locate(*audio_, device);
    if (!index) return index.error();
    RtAudio::StreamParameters input;
    input.deviceId = *index;
    input.nChannels = state_->channels;
    // Blocks of 10 ms: levels stay lively and the first block comes soon.
    unsigned frames = std::max(1u, sample_rate / 100);
    {
      CallErrors errors;
      audio_->openStream(nullptr, &input, rtaudio_format(format), sample_rate, &frames,
                         &on_rtaudio_block, state_.get(), nullptr, &on_rtaudio_error);
      if (auto s = errors.status(); !s) return s;
    }
    CallErrors errors;
    audio_->startStream();
    return errors.status();
  }

 private:
  std::unique_ptr<StreamState> state_;
  std::unique_ptr<RtAudio> audio_;  // destroyed first: its thread uses state_
};

class RtAudioInput final : public AudioInput {
 public:
  Result<std::vector<InputDevice>> input_devices() override {
    return guarded([]() -> Result<std::vector<InputDevice>> {
      auto audio = open_api();
      std::vector<InputDevice> devices;
      unsigned count = audio->getDeviceCount();
      for (unsigned i = 0; i < count; ++i) {
        auto info = audio->getDeviceInfo(i);
        if (can_capture(info)) devices.push_back(device_of(i, info));
      }
      return devices;
    });
  }

  std::optional<InputDevice> default_input_device() override {
    try {
      auto audio = open_api();
      // Without a server RtAudio lists no devices yet still names device 0
      // the default.
      unsigned count = audio->getDeviceCount();
      if (count == 0) return std::nullopt;
      unsigned index = audio->getDefaultInputDevice();
      if (index >= count) return std::nullopt;
      auto info = audio->getDeviceInfo(index);
      if (!can_capture(info) || !info.isDefaultInput) return std::nullopt;
      return device_of(index, info);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }

  Result<InputConfig> default_input_config(const InputDevice& device) override {
    return guarded([&]() -> Result<InputConfig> {
      auto audio = open_api();
      auto index = locate(*audio, device);
      if (!index) return index.error();
      auto info = audio->getDeviceInfo(*index);
      InputConfig config;
      config.channels = info.inputChannels;
      config.sample_rate = info.preferredSampleRate;
      if (config.sample_rate == 0 && !info.sampleRates.empty()) {
        config.sample_rate = info.sampleRates.back();
      }
      if (config.sample_rate == 0) {
        return error("The requested stream type is not supported by the device.");
      }
      auto format = choose_format(info.nativeFormats);
      config.format = format.format;
      config.format_name = format.name;
      return config;
    });
  }

  Result<std::unique_ptr<InputStream>> start_stream(const InputDevice& device,
                                                    const InputConfig& config,
                                                    StreamHandlers handlers) override {
    if (!config.format || *config.format == SampleFormat::u16) {
      return error("unsupported sample format: " + config.format_name);
    }
    return guarded([&]() -> Result<std::unique_ptr<InputStream>> {
      auto stream = std::make_unique<RtAudioStream>(std::move(handlers), config.channels);
      if (auto s = stream->open_and_start(device, config.sample_rate, *config.format); !s) {
        return s.error();
      }
      return std::unique_ptr<InputStream>(std::move(stream));
    });
  }
};

}  // namespace

std::shared_ptr<AudioInput> create_audio_input() { return std::make_shared<RtAudioInput>(); }

}  // namespace bv::platform

// The entry of the audio module, which the program loads when it first
// needs the microphone (module.audio_input.cpp); the caller owns the result.
extern "C" __attribute__((visibility("default"))) bv::platform::AudioInput*
borvanta_voice_audio_input() {
  return new bv::platform::RtAudioInput();
}

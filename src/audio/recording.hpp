// The recorder's commands as typed functions: listing devices, recordings
// into the recordings folder, and the microphone test, which is the same
// capture without a file and with its own level event.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audio/recorder.hpp"
#include "base/result.hpp"
#include "appinfo/core_events.hpp"

namespace bv::audio {

struct AudioDeviceEntry {
  std::string id;  // the device's name, which start_recording takes
  std::string name;
  bool is_default = false;
};

Result<std::vector<AudioDeviceEntry>> list_audio_devices(platform::AudioInput& input);

// Starts a recording into "{uuid}.wav" in the recordings folder; answers
// the capture id.
Result<std::string> start_recording(Recorder& recorder, std::optional<std::string> device_id);
// Answers the full path of the finished file ("" when a test was running).
Result<std::string> stop_recording(Recorder& recorder);

// Puts right the sizes of recordings a crash left unfinished.
void repair_recordings();

Status start_mic_test(Recorder& recorder, std::optional<std::string> device_id);
Status stop_mic_test(Recorder& recorder);

}  // namespace bv::audio

/*
 * Lists the input devices and passes the starting and stopping of recordings and microphone tests
 * on to the Recorder the caller supplies. No state is kept here: the recordings folder is worked
 * out anew by each call that needs it, and what is running is known to the Recorder alone.
 */
#include "audio/recording.hpp"

#include <filesystem>
#include <system_error>

#include "appinfo/paths.hpp"
#include "audio/uuid.hpp"
#include "audio/wav_repair.hpp"
#include "text/utf8.hpp"

namespace bv::audio {

Result<std::vector<AudioDeviceEntry>> list_audio_devices(platform::AudioInput& input) {
  std::optional<std::string> default_name;
  // Having no default device is not an error: the list is still answered, with no entry marked.
  if (auto device = input.default_input_device()) default_name = device->name;
  auto devices = input.input_devices();
  if (!devices) return devices.error();

  std::vector<AudioDeviceEntry> entries;
  for (const auto& device : *devices) {
    std::string name = device.name ? text::to_valid_utf8(*device.name) : "(unknown)";
    // The names are compared as the platform gave them, before the UTF-8 conversion. Devices
    // sharing the default's name are all marked, and one without a name never is.
    bool is_default = default_name && device.name && *device.name == *default_name;
    entries.push_back({name, name, is_default});
  }
  return entries;
}

namespace {

std::optional<std::filesystem::path> recordings_folder() {
  auto base = paths::app_data_dir();
  if (!base) return std::nullopt;
  return *base / "recordings";
}

}  // namespace

void repair_recordings() {
  if (auto folder = recordings_folder()) repair_wav_files_in(*folder);
}

Result<std::string> start_recording(Recorder& recorder, std::optional<std::string> device_id) {
  auto found = recordings_folder();
  if (!found) return error("unknown path");
  const auto& folder = *found;
  // With an error code a folder that cannot be made becomes an error result instead of an
  // exception; a folder that already exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return error(ec.message());
  auto output = folder / (new_uuid_v4() + ".wav");
  return recorder.start(std::move(device_id), std::move(output),
                        std::string(events::recording_level));
}

Result<std::string> stop_recording(Recorder& recorder) { return recorder.stop(); }

Status start_mic_test(Recorder& recorder, std::optional<std::string> device_id) {
  return recorder.start_test(std::move(device_id), std::string(events::mic_test_level));
}

Status stop_mic_test(Recorder& recorder) { return recorder.stop_test(); }

}  // namespace bv::audio

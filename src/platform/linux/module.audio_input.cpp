#include "platform/linux/module.audio_input.hpp"

#include <unistd.h>

#include <mutex>
#include <utility>

#include "platform/shared_library.hpp"
#include "platform/system.hpp"

namespace bv::platform {

namespace {

class ModuleAudioInput final : public AudioInput {
 public:
  explicit ModuleAudioInput(std::string path) : path_(std::move(path)) {}

  Result<std::vector<InputDevice>> input_devices() override {
    auto input = loaded();
    if (!input) return input.error();
    return (*input)->input_devices();
  }

  std::optional<InputDevice> default_input_device() override {
    auto input = loaded();
    if (!input) return std::nullopt;
    return (*input)->default_input_device();
  }

  Result<InputConfig> default_input_config(const InputDevice& device) override {
    auto input = loaded();
    if (!input) return input.error();
    return (*input)->default_input_config(device);
  }

  Result<std::unique_ptr<InputStream>> start_stream(const InputDevice& device,
                                                    const InputConfig& config,
                                                    StreamHandlers handlers) override {
    auto input = loaded();
    if (!input) return input.error();
    return (*input)->start_stream(device, config, std::move(handlers));
  }

 private:
  using Entry = AudioInput* (*)();

  Result<AudioInput*> loaded() {
    std::lock_guard lock(mutex_);
    if (input_) return input_.get();
    auto module = open_shared_library(path_);
    if (!module) return error("the microphone is not available: " + module.message());
    auto entry = reinterpret_cast<Entry>((*module)->symbol("borvanta_voice_audio_input"));
    if (!entry)
      return error("the microphone is not available: " + path_ + " is not the audio module");
    module_ = std::move(*module);
    input_.reset(entry());
    return input_.get();
  }

  const std::string path_;
  std::mutex mutex_;
  std::unique_ptr<SharedLibrary> module_;  // never unloaded, see SharedLibrary
  std::unique_ptr<AudioInput> input_;
};

std::string audio_module_path() {
  const std::string folder = program_folder().value_or(".").string();
  const std::string beside = folder + "/" + audio_module_name;
  if (access(beside.c_str(), F_OK) == 0) return beside;
  return folder + "/" + BORVANTA_VOICE_AUDIO_MODULE_DIR + "/" + audio_module_name;
}

}  // namespace

std::shared_ptr<AudioInput> audio_input_from_module(std::string path) {
  return std::make_shared<ModuleAudioInput>(std::move(path));
}

std::shared_ptr<AudioInput> create_audio_input() {
  return audio_input_from_module(audio_module_path());
}

}  // namespace bv::platform

/*
 * Imitates an audio backend from plain fields, with blocks supplied by whoever calls feed.
 * Starting a stream stores its handlers; feed and report_error call them under the mutex, and
 * destroying the stream clears them under the same mutex. That mutex is not recursive, so a
 * handler must not destroy its stream or call back into a method that locks.
 */
#include "platform/fake/fake.audio_input.hpp"

namespace bv::platform::fake {

// Keeps a plain reference to its owner, so the fake must outlive the streams it hands out.
class FakeAudioInput::Stream final : public InputStream {
 public:
  explicit Stream(FakeAudioInput& owner) : owner_(owner) {}
  ~Stream() override {
    // Called before the lock is taken, so blocks can still be fed, even by the hook itself, until
    // the handlers are cleared.
    if (owner_.while_stream_closes) owner_.while_stream_closes();
    std::lock_guard lock(owner_.mutex_);
    owner_.live_.reset();
  }

 private:
  FakeAudioInput& owner_;
};

Result<std::vector<InputDevice>> FakeAudioInput::input_devices() {
  if (while_listing) while_listing();
  if (enumeration_failure) return error(*enumeration_failure);
  std::vector<InputDevice> out;
  // The key is the index into devices, which default_input_config uses to find the device again.
  for (unsigned i = 0; i < devices.size(); ++i) out.push_back({devices[i].name, i});
  return out;
}

std::optional<InputDevice> FakeAudioInput::default_input_device() {
  // An index past the end of the list counts as having no default device.
  if (!default_device || *default_device >= devices.size()) return std::nullopt;
  auto index = static_cast<unsigned>(*default_device);
  return InputDevice{devices[index].name, index};
}

Result<InputConfig> FakeAudioInput::default_input_config(const InputDevice& device) {
  if (device.key >= devices.size()) return error("no such fake device");
  return devices[device.key].config;
}

Result<std::unique_ptr<InputStream>> FakeAudioInput::start_stream(const InputDevice& device,
                                                                  const InputConfig&,
                                                                  StreamHandlers handlers) {
  if (start_failure) return error(*start_failure);
  std::lock_guard lock(mutex_);
  live_ = std::move(handlers);
  // A device without a name is recorded as an empty string, so each successful start adds one
  // entry.
  started_.push_back(device.name.value_or(""));
  return std::unique_ptr<InputStream>(std::make_unique<Stream>(*this));
}

bool FakeAudioInput::feed(const void* samples, std::size_t count) {
  // Held while the handler runs, so a stream being destroyed waits for it,
  // as a real stream waits for its thread.
  std::lock_guard lock(mutex_);
  if (!live_) return false;
  live_->on_block(samples, count);
  return true;
}

void FakeAudioInput::report_error(const std::string& error) {
  std::lock_guard lock(mutex_);
  if (live_ && live_->on_error) live_->on_error(error);
}

bool FakeAudioInput::streaming() const {
  std::lock_guard lock(mutex_);
  return live_.has_value();
}

std::vector<std::string> FakeAudioInput::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

}  // namespace bv::platform::fake

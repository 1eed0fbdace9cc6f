/*
 * Carries each input block from the device's format to mono floats, then to the open recording and
 * the level meter. The sink's mutex lets the writer be put or taken between blocks, never in the
 * middle of one.
 */
#include "audio/capture_callback.hpp"

#include "audio/samples.hpp"

namespace bv::audio {

void WavSink::put(WavWriter writer) {
  std::lock_guard lock(mutex_);
  writer_.emplace(std::move(writer));
}

std::optional<WavWriter> WavSink::take() {
  std::lock_guard lock(mutex_);
  std::optional<WavWriter> out;
  if (writer_) {
    out.emplace(std::move(*writer_));
    // A moved-from optional still holds a value, so without the reset write would go on using the
    // moved-from writer.
    writer_.reset();
  }
  return out;
}

void WavSink::write(const std::vector<float>& mono) {
  std::lock_guard lock(mutex_);
  if (!writer_) return;
  for (float x : mono) (void)writer_->write_sample(to_i16(x));
}

void CaptureCallback::on_block(const void* samples, std::size_t count) {
  convert_block(format_, samples, count, converted_);
  const std::vector<float>* mono = &converted_;
  if (channels_ > 1) {
    downmix(converted_, channels_, mono_);
    mono = &mono_;
  }

  shared_.sink->write(*mono);

  if (mono->empty()) return;
  float level = block_level(*mono);
  shared_.history->push(level);

  if (shared_.gate->pass(shared_.clock())) shared_.events->emit(shared_.level_event, Json(level));
}

}  // namespace bv::audio

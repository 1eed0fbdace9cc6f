#include "audio/recorder_worker.hpp"

#include <cstdio>
#include <exception>
#include <system_error>

#include "audio/recorder.hpp"
#include "audio/uuid.hpp"
#include "text/path_text.hpp"
#include "text/utf8.hpp"

namespace bv::audio {

namespace {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};

// A request that throws (out of memory, say) still gets its answer.
template <class Work>
void answer(RecorderReply& reply, Work work) {
  try {
    reply.set_value(work());
  } catch (const std::exception& e) {
    reply.set_value(error(e.what()));
  }
}

// Stream errors are the one thing the core writes to standard error while
// it runs; one whole line per error.
void report_stream_error(const std::string& error) {
  std::string line = "audio stream error: " + error + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace

void RecorderWorker::run(RecorderQueue& queue) {
  for (bool running = true; running;) {
    RecorderCommand command = queue.receive();
    std::visit(Overloaded{
                   [&](StartCommand& c) { answer(c.reply, [&] { return start(c); }); },
                   [&](StopCommand& c) {
                     answer(c.reply, [&] { return stop(c); });
                     close_retired_stream();
                   },
                   [&](ShutdownCommand&) {
                     end_capture();
                     running = false;
                   },
               },
               command);
  }
}

void RecorderWorker::end_capture() {
  if (!capture_) return;
  ActiveCapture ended = std::move(*capture_);
  capture_.reset();
  ended.stream.reset();
  if (auto writer = ended.sink->take()) (void)writer->finalize();
}

void RecorderWorker::close_retired_stream() { retired_stream_.reset(); }

// Closing the stream waits on the audio server for tens of milliseconds, and
// the user is waiting for the text: the recording is taken out of the stream
// first, answered, and the stream closed after the answer. Blocks arriving
// in between find the sink empty and are dropped, as they would have been
// once the stream was stopped.
Result<std::string> RecorderWorker::stop(const StopCommand& command) {
  if (!capture_ || (command.is_test && recording())) return error("not recording");
  ActiveCapture ended = std::move(*capture_);
  capture_.reset();
  auto writer = ended.sink->take();
  retired_stream_ = std::move(ended.stream);
  std::string path =
      ended.output_path ? text::to_valid_utf8(text::utf8_of(*ended.output_path)) : "";
  if (writer) {
    if (auto finished = writer->finalize(); !finished) return finished.error();
  }
  return path;
}

Result<std::string> RecorderWorker::start(const StartCommand& command) {
  if (command.is_test && recording()) return error(std::string(Recorder::recording_in_progress));
  end_capture();
  // Only now: a refused test must not wipe the levels of the recording.
  history_->clear();

  auto device = choose_device(command.device_id);
  if (!device) return device.error();
  auto config = input_->default_input_config(*device);
  if (!config) return config.error();
  // Checked before the file exists, so an unusable device leaves no file.
  if (!config->format) return error("unsupported sample format: " + config->format_name);

  auto sink = std::make_shared<WavSink>();
  if (command.output_path) {
    std::error_code ec;
    std::filesystem::create_directories(command.output_path->parent_path(), ec);
    if (ec) return error(ec.message());
    auto writer = WavWriter::create(*command.output_path, config->sample_rate);
    if (!writer) return writer.error();
    sink->put(std::move(*writer));
  }

  auto stream = start_stream(*device, *config, command, sink);
  if (!stream) {
    // The file was created; leave it complete, if empty.
    if (auto writer = sink->take()) (void)writer->finalize();
    return stream.error();
  }
  capture_ = ActiveCapture{std::move(*stream), std::move(sink), command.output_path, new_uuid_v4()};
  return capture_->capture_id;
}

Result<platform::InputDevice> RecorderWorker::choose_device(const std::optional<std::string>& id) {
  if (!id) {
    auto device = input_->default_input_device();
    if (!device) return error("no default input device");
    return *device;
  }
  auto devices = input_->input_devices();
  if (!devices) return devices.error();
  for (auto& device : *devices) {
    if (device.name.value_or("") == *id) return device;
  }
  return error("input device not found: " + *id);
}

Result<std::unique_ptr<platform::InputStream>> RecorderWorker::start_stream(
    const platform::InputDevice& device, const platform::InputConfig& config,
    const StartCommand& command, std::shared_ptr<WavSink> sink) {
  CaptureShared shared{std::move(sink),     history_, std::make_shared<LevelGate>(clock_()),
                       command.level_event, &events_, clock_};
  auto callback =
      std::make_shared<CaptureCallback>(*config.format, config.channels, std::move(shared));
  platform::StreamHandlers handlers;
  handlers.on_block = [callback](const void* samples, std::size_t count) {
    callback->on_block(samples, count);
  };
  handlers.on_error = report_stream_error;
  return input_->start_stream(device, config, std::move(handlers));
}

}  // namespace bv::audio

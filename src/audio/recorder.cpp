/*
 * Turns the recorder's calls into blocking requests to one worker thread. Each call packs a
 * command with a promise, sends it through the queue and waits on the matching future for the
 * answer. Shutdown sends a last command and waits a limited time for the worker to end.
 */
#include "audio/recorder.hpp"

#include "audio/recorder_worker.hpp"

namespace bv::audio {

namespace {

// What a system without any audio input looks like.
class NoAudioInput final : public platform::AudioInput {
 public:
  Result<std::vector<platform::InputDevice>> input_devices() override {
    return std::vector<platform::InputDevice>{};
  }
  std::optional<platform::InputDevice> default_input_device() override { return std::nullopt; }
  Result<platform::InputConfig> default_input_config(const platform::InputDevice&) override {
    return error("no input device");
  }
  Result<std::unique_ptr<platform::InputStream>> start_stream(const platform::InputDevice&,
                                                              const platform::InputConfig&,
                                                              platform::StreamHandlers) override {
    return error("no input device");
  }
};

}  // namespace

// A null input is replaced by one that lists no devices and refuses to start, so input_ is never
// null.
Recorder::Recorder(std::shared_ptr<platform::AudioInput> input, platform::EventSink& events,
                   ClockSource clock)
    : input_(input ? std::move(input) : std::make_shared<NoAudioInput>()),
      events_(events),
      clock_(std::move(clock)) {}

Recorder::~Recorder() { shutdown(); }

Status Recorder::start_worker() {
  if (worker_) return error("the recorder worker is already running");
  auto ended = std::make_shared<std::promise<void>>();
  auto ended_future = ended->get_future();
  queue_->open();
  auto worker = std::make_shared<RecorderWorker>(input_, events_, clock_, history_);
  // The thread shares ownership of the worker, the queue and the promise, so they stay alive even
  // if shutdown stops waiting for it.
  auto spawned = platform::spawn_thread(worker_stack_bytes, [worker, queue = queue_, ended] {
    worker->run(*queue);
    // Closed before the end is announced, so whoever sees the future ready also finds the queue
    // closed.
    queue->close();
    ended->set_value();
  });
  if (!spawned) {
    // Undoes the open above, as no thread will read the queue.
    queue_->close();
    return spawned.error();
  }
  worker_ = std::move(*spawned);
  worker_ended_ = std::move(ended_future);
  return {};
}

Result<std::string> Recorder::request(RecorderCommand command,
                                      std::future<Result<std::string>> answer) {
  if (!queue_->send(std::move(command))) return error("sending on a closed channel");
  try {
    // There is no time limit: the caller is held until the worker answers or the promise is
    // destroyed.
    return answer.get();
  } catch (const std::future_error&) {
    // The worker ended with the request still queued.
    return error("receiving on a closed channel");
  }
}

Result<std::string> Recorder::start(std::optional<std::string> device_id,
                                    std::optional<std::filesystem::path> output_path,
                                    std::string level_event) {
  StartCommand command{{}, std::move(device_id), std::move(output_path), std::move(level_event)};
  // Taken before the command is moved away, as the promise goes with it.
  auto answer = command.reply.get_future();
  auto started = request(std::move(command), std::move(answer));
  // Set only after the worker reports success; a failed start leaves the flag as it was.
  if (started) recording_ = true;
  return started;
}

Result<std::string> Recorder::stop() {
  StopCommand command;
  auto answer = command.reply.get_future();
  // Cleared before the worker is asked, so the flag already reads false while this call waits.
  recording_ = false;
  return request(std::move(command), std::move(answer));
}

Status Recorder::start_test(std::optional<std::string> device_id, std::string level_event) {
  // Without an output path there is no file to write, and recording_ is left alone because a test
  // is not a recording.
  StartCommand command{{}, std::move(device_id), std::nullopt, std::move(level_event), true};
  auto answer = command.reply.get_future();
  auto started = request(std::move(command), std::move(answer));
  if (!started) return started.error();
  return {};
}

Status Recorder::stop_test() {
  StopCommand command;
  command.is_test = true;
  auto answer = command.reply.get_future();
  auto stopped = request(std::move(command), std::move(answer));
  if (!stopped) return stopped.error();
  return {};
}

void Recorder::shutdown(std::chrono::milliseconds wait) {
  recording_ = false;
  // Either no worker was started or an earlier shutdown has run, so the destructor may follow an
  // explicit call.
  if (!worker_) return;
  // The send fails only when the worker has already left its loop.
  (void)queue_->send(ShutdownCommand{});
  // Joins only once the end is announced, as joining a stuck worker could block without limit.
  if (worker_ended_.wait_for(wait) == std::future_status::ready) worker_->join();
  // A worker that did not end in time is left to the process's end.
  worker_.reset();
}

}  // namespace bv::audio

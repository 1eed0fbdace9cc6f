// The recorder worker's requests: first in, first out, each Start and Stop
// with a one-shot reply. Closed until the worker starts and again once it
// has ended; requests left in it then are dropped, which their waiting
// senders see as a closed channel.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "base/result.hpp"

namespace bv::audio {

using RecorderReply = std::promise<Result<std::string>>;

struct StartCommand {
  RecorderReply reply;
  std::optional<std::string> device_id;              // nullopt: the default input device
  std::optional<std::filesystem::path> output_path;  // nullopt: meter only, no file
  std::string level_event;
  // A microphone test only meters: it may replace another test but never
  // a recording, which is someone's dictation.
  bool is_test = false;
};
struct StopCommand {
  RecorderReply reply;
  // Ends only a test; a recording under way is left alone.
  bool is_test = false;
};
struct ShutdownCommand {};

using RecorderCommand = std::variant<StartCommand, StopCommand, ShutdownCommand>;

class RecorderQueue {
 public:
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
  }

  // False when the queue is closed; the command is then dropped.
  bool send(RecorderCommand command) {
    {
      std::lock_guard lock(mutex_);
      if (!open_) return false;
      commands_.push_back(std::move(command));
    }
    ready_.notify_one();
    return true;
  }

  // Blocks until a command arrives; no time limit.
  RecorderCommand receive() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return !commands_.empty(); });
    RecorderCommand command = std::move(commands_.front());
    commands_.pop_front();
    return command;
  }

  void close() {
    std::deque<RecorderCommand> dropped;
    std::lock_guard lock(mutex_);
    open_ = false;
    dropped.swap(commands_);
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<RecorderCommand> commands_;
  bool open_ = false;
};

}  // namespace bv::audio

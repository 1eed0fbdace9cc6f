// Runs one request of a page: exact-name lookup, argument conversion, then
// the work on the UI thread, the background pool or a thread of its own.
// This is the one place that turns failures and exceptions into the page's
// message text.
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "bridge/command_table.hpp"
#include "platform/reply.hpp"
#include "runtime/serial_lane.hpp"
#include "runtime/thread_per_task.hpp"
#include "runtime/thread_pool.hpp"

namespace bv::bridge {

class Dispatcher {
 public:
  // Short background commands go to `background`, those of a sequence
  // through that sequence's own queue; long ones each get a thread the
  // dispatcher starts and, when it is destroyed, waits for.
  Dispatcher(const CommandTable& table, runtime::TaskRunner& background)
      : table_(table), background_(background) {}

  // Called on the UI thread.
  void dispatch(std::string_view command, const Json& args, platform::Reply reply) const;

  // Before the program ends: lets what the pages asked to be saved finish,
  // waiting for every sequence together at most `limit`. False if one was
  // still busy (a store that hangs must not keep the program alive).
  bool finish_sequences(std::chrono::milliseconds limit) const;

 private:
  runtime::TaskRunner& lane_of(const CommandEntry& entry) const;

  const CommandTable& table_;
  runtime::TaskRunner& background_;
  mutable std::mutex sequences_mutex_;
  mutable std::map<std::string, std::unique_ptr<runtime::SerialLane>, std::less<>> sequences_;
  std::unique_ptr<runtime::ThreadPerTask> own_threads_ = std::make_unique<runtime::ThreadPerTask>();
};

std::string unknown_command_message(std::string_view command);

}  // namespace bv::bridge

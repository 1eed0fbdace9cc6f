// Runs one request of a page: exact-name lookup, argument conversion, then
// the work on the UI thread, the background pool or a thread of its own.
// This is the one place that turns failures and exceptions into the page's
// message text.
#pragma once

#include <memory>
#include <string_view>

#include "base/json.hpp"
#include "bridge/command_table.hpp"
#include "bridge/thread_per_task.hpp"
#include "bridge/thread_pool.hpp"
#include "platform/reply.hpp"

namespace bv::bridge {

class Dispatcher {
 public:
  // Short background commands go to `background`; long ones each get a
  // thread the dispatcher starts and, when it is destroyed, waits for.
  Dispatcher(const CommandTable& table, TaskRunner& background)
      : table_(table), background_(background) {}

  // Called on the UI thread.
  void dispatch(std::string_view command, const Json& args, platform::Reply reply) const;

 private:
  const CommandTable& table_;
  TaskRunner& background_;
  std::unique_ptr<ThreadPerTask> own_threads_ = std::make_unique<ThreadPerTask>();
};

std::string unknown_command_message(std::string_view command);

}  // namespace bv::bridge

// Runs one request of a page: exact-name lookup, argument conversion, then
// the work on the UI thread or the background runtime. This is the one
// place that turns failures and exceptions into the page's message text.
#pragma once

#include <string_view>

#include "base/json.hpp"
#include "bridge/command_table.hpp"
#include "bridge/thread_pool.hpp"
#include "platform/reply.hpp"

namespace bv::bridge {

class Dispatcher {
 public:
  Dispatcher(const CommandTable& table, TaskRunner& background)
      : table_(table), background_(background) {}

  // Called on the UI thread.
  void dispatch(std::string_view command, const Json& args, platform::Reply reply) const;

 private:
  const CommandTable& table_;
  TaskRunner& background_;
};

std::string unknown_command_message(std::string_view command);

}  // namespace bv::bridge

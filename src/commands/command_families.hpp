// One registration function per command family; each is a thin adapter from
// JSON arguments to a typed function.
#pragma once

#include "base/json.hpp"
#include "base/result.hpp"
#include "bridge/command_table.hpp"
#include "platform/window.hpp"

namespace bv::commands {

void register_system_commands(bridge::CommandTable& table);
void register_pill_commands(bridge::CommandTable& table, platform::WindowLookup& windows);

// A command that succeeds with nothing answers null.
inline Result<Json> null_or_error(const Status& status) {
  if (!status) return status.error();
  return Json(nullptr);
}

}  // namespace bv::commands

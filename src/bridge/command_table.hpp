// The commands the pages may call, by exact name. A command first reads its
// arguments (on the UI thread, before any work) and hands back the work to
// run; the table says on which thread that work runs.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/result.hpp"
#include "bridge/args.hpp"

namespace bv::bridge {

enum class RunsOn { ui, background };

using CommandWork = std::function<Result<Json>()>;
// Reads the arguments; an ArgReader failure makes the command fail unrun.
using CommandParser = std::function<CommandWork(ArgReader& args)>;

struct CommandEntry {
  RunsOn runs_on;
  CommandParser parse;
};

class CommandTable {
 public:
  void add(std::string name, RunsOn runs_on, CommandParser parse);
  const CommandEntry* find(std::string_view name) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::map<std::string, CommandEntry, std::less<>> entries_;
};

// For commands that take no arguments.
template <class F>
CommandParser no_args(F work) {
  return [work](ArgReader&) -> CommandWork { return work; };
}

}  // namespace bv::bridge

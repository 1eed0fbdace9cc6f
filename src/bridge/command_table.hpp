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

enum class RunsOn {
  // The UI thread, to its end, before the next command is handled there.
  ui,
  // The background pool: short waits only (the recorder worker), so that
  // stopping a dictation is never queued behind anything long.
  background,
  // A thread of its own: work that may take minutes or wait without limit
  // on the network, a child process or the user.
  own_thread,
};

using CommandWork = std::function<Result<Json>()>;
// Reads the arguments; an ArgReader failure makes the command fail unrun.
using CommandParser = std::function<CommandWork(ArgReader& args)>;

// Background commands of one sequence run one at a time, in the order they
// arrived, whichever page sent them: a key saved and then read back reads
// what was saved. Without one, background commands may overlap.
struct Sequence {
  std::string name;
};

struct CommandEntry {
  RunsOn runs_on;
  CommandParser parse;
  std::string sequence;  // empty: none
};

class CommandTable {
 public:
  using Entries = std::map<std::string, CommandEntry, std::less<>>;

  void add(std::string name, RunsOn runs_on, CommandParser parse);
  // A background command that keeps its place in `sequence`.
  void add(std::string name, Sequence sequence, CommandParser parse);

  const CommandEntry* find(std::string_view name) const;
  std::size_t size() const { return entries_.size(); }

  const Entries& entries() const { return entries_; }

 private:
  void claim(const std::string& name) const;

  Entries entries_;
};

// For commands that take no arguments.
template <class F>
CommandParser no_args(F work) {
  return [work](ArgReader&) -> CommandWork { return work; };
}

}  // namespace bv::bridge

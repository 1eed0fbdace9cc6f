#include "bridge/command_table.hpp"

#include <stdexcept>

namespace bv::bridge {

void CommandTable::add(std::string name, RunsOn runs_on, CommandParser parse) {
  auto [it, inserted] = entries_.emplace(std::move(name), CommandEntry{runs_on, std::move(parse)});
  if (!inserted) throw std::logic_error("command registered twice: " + it->first);
}

const CommandEntry* CommandTable::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace bv::bridge

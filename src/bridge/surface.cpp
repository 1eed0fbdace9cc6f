#include "bridge/surface.hpp"

#include <string>

#include "appinfo/window_labels.hpp"
#include "appinfo/core_events.hpp"
#include "bridge/page_router.hpp"

namespace bv::bridge {

namespace {

std::string lane_name(const CommandEntry& entry) {
  switch (entry.runs_on) {
    case RunsOn::ui:
      return "ui";
    case RunsOn::background:
      return entry.sequence.empty() ? "pool" : "pool, in order: " + entry.sequence;
    case RunsOn::own_thread:
      return "own-thread";
  }
  return "unknown";
}

// The parser runs on no arguments at all: it reads every key it knows, the
// work it hands back is never run.
Json argument_keys(const std::string& name, const CommandEntry& entry) {
  const Json no_arguments = Json::object();
  ArgReader reader(name, no_arguments);
  try {
    (void)entry.parse(reader);
  } catch (...) {
    // A parser that gives up still told which keys it read before.
  }
  Json keys = Json::object();
  for (const auto& read : reader.keys_read()) keys[read.key] = arg_kind_name(read.kind);
  return keys;
}

}  // namespace

Json describe_surface(const CommandTable& table) {
  Json commands = Json::object();
  for (const auto& [name, entry] : table.entries()) {
    commands[name] = {{"runsOn", entry.runs_on == RunsOn::ui ? "ui" : "background"},
                      {"lane", lane_name(entry)},
                      {"args", argument_keys(name, entry)}};
  }

  Json core_events = Json::array();
  for (auto event : events::all) core_events.push_back(event);
  Json windows = Json::array();
  for (auto label : window_labels) windows.push_back(label);
  return {{"commands", commands},
          {"events", core_events},
          {"windows", windows},
          {"windowOperations", window_operation_names()}};
}

}  // namespace bv::bridge

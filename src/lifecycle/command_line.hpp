// The program's command line: what a launch asks for. Each option but
// --hidden is a request to the running instance; a launch without one asks
// it to show its window.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "platform/instance.hpp"

namespace bv::lifecycle {

struct Launch {
  platform::InstanceRequest request = platform::InstanceRequest::show;
  // Started with the session (the autostart entry): the main window stays
  // hidden; the tray and the pill are there.
  bool hidden = false;
};

struct CommandLine {
  enum class Kind { launch, help, version };
  Kind kind = Kind::launch;
  Launch launch;
};

// The arguments after the program's name. Fails with the message for the
// user on an option it does not know or two requests at once.
Result<CommandLine> parse_command_line(const std::vector<std::string_view>& arguments);

// What --help prints.
std::string help_text();

// Whether a launch that finds no instance running starts one to carry out
// its request (--toggle, --start, --show, or none), rather than ending
// with nothing done (--stop, --quit).
bool starts_instance_when_none_runs(platform::InstanceRequest request);

}  // namespace bv::lifecycle

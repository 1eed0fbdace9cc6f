// Child processes with both output streams read line by line.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace bv::platform {

struct ProcessLaunch {
  std::string program;  // a path, or a name looked up on the PATH
  std::vector<std::string> args;
};

// Called from a reader thread per stream, with each line minus its "\n" or
// "\r\n"; returning false stops handing over that stream's lines.
using LineHandler = std::function<bool(std::string_view line)>;

struct ProcessOutcome {
  bool started = false;
  // When not started: the system's description of why.
  std::string start_error;
  // The system said the file is not an executable it can run.
  bool not_executable = false;
  int exit_code = 0;  // when started; a signal's death is 128 + its number
};

// Starts the program with its standard output and error piped, standard
// input, working folder and environment inherited, and waits for it. Every
// line has been handed over when this returns.
ProcessOutcome run_process(const ProcessLaunch& launch, const LineHandler& on_line);

// Starts the program (a path) in a session of its own, its standard streams
// on the null device, and does not wait for it: it outlives this process.
// Fails with the system's text when the program could not be started.
Status start_detached(const ProcessLaunch& launch);

// Hands a downloaded installer to the system to run with these arguments,
// detached: it outlives this process. On Windows through the shell
// (ShellExecuteW; an MSI package through msiexec), elsewhere as
// start_detached. Fails with the system's text when it could not start.
Status open_installer(const std::filesystem::path& installer, const std::vector<std::string>& args);

// This process's id, for a child that must wait for it to end.
long current_process_id();

}  // namespace bv::platform

/*
 * Settles whether this process runs the program or ends at once. The command line is read first,
 * so help, version and wrong options end the process before the instance name is touched. After
 * that the process tries to claim the name, or sends its request to the holder. Exit codes are 0
 * for done, 1 for a failed handover and 2 for a wrong option.
 */
#include "app/launch.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "appinfo/identity.hpp"

namespace bv {

namespace {

[[noreturn]] void end_with(int code, const std::string& out, const std::string& err) {
  std::fputs(out.c_str(), stdout);
  std::fputs(err.c_str(), stderr);
  // _Exit runs no exit handlers and need not flush the streams, so buffered text could be lost
  // without these calls.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

std::string note(const std::string& message) {
  return std::string(identity::package_name) + ": " + message + "\n";
}

lifecycle::Launch read_command_line(const std::vector<std::string_view>& arguments) {
  auto line = lifecycle::parse_command_line(arguments);
  if (!line) {
    end_with(2, "",
             note(line.message()) + "Try '" + std::string(identity::package_name) +
                 " --help' for the options.\n");
  }
  if (line->kind == lifecycle::CommandLine::Kind::help) end_with(0, lifecycle::help_text(), "");
  if (line->kind == lifecycle::CommandLine::Kind::version) {
    end_with(0, std::string(identity::product_name) + " " + std::string(identity::version) + "\n",
             "");
  }
  return line->launch;
}

}  // namespace

StartingInstance start_or_hand_over(const std::vector<std::string_view>& arguments) {
  const lifecycle::Launch launch = read_command_line(arguments);
  const std::string_view name = identity::identifier;
  const bool may_start = lifecycle::starts_instance_when_none_runs(launch.request);
  // Twice at most: an instance that ends between our two questions leaves
  // the name free for the second.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (may_start) {
      auto claimed = platform::claim_instance(name);
      if (!claimed) return {launch, nullptr};
      // A successful claim holding null means the name is taken, so control falls through to
      // sending.
      if (*claimed) return {launch, std::move(*claimed)};
    }
    auto sent = platform::send_to_instance(name, launch.request);
    if (!sent) end_with(1, "", note(sent.message()));
    if (*sent) end_with(0, "", "");
    // Nobody received the request. One that may start the program goes round again: claim refused,
    // send unanswered, then the second claim can succeed.
    if (!may_start) end_with(0, "", note(std::string(identity::product_name) + " is not running"));
  }
  end_with(1, "", note("could not reach the running instance nor become it"));
}

}  // namespace bv

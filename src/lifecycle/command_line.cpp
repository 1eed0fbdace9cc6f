#include "lifecycle/command_line.hpp"

#include <array>

#include "appinfo/identity.hpp"

namespace bv::lifecycle {

namespace {

using platform::InstanceRequest;

struct RequestOption {
  std::string_view option;
  InstanceRequest request;
  std::string_view help;
};

constexpr std::array<RequestOption, 5> request_options = {{
    {"--toggle", InstanceRequest::toggle_dictation,
     "start a dictation, or stop the one under way (starts the program first if needed)"},
    {"--start", InstanceRequest::start_dictation, "start a dictation"},
    {"--stop", InstanceRequest::stop_dictation, "stop the dictation under way"},
    {"--show", InstanceRequest::show, "show the main window"},
    {"--quit", InstanceRequest::quit, "end the running program"},
}};

const RequestOption* request_option(std::string_view argument) {
  for (const auto& option : request_options) {
    if (option.option == argument) return &option;
  }
  return nullptr;
}

}  // namespace

Result<CommandLine> parse_command_line(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  std::optional<std::string_view> requested;
  for (std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      line.kind = CommandLine::Kind::help;
      return line;
    }
    if (argument == "--version") {
      line.kind = CommandLine::Kind::version;
      return line;
    }
    if (argument == "--hidden") {
      line.launch.hidden = true;
      continue;
    }
    const RequestOption* option = request_option(argument);
    if (!option) return error("unknown option: " + std::string(argument));
    if (requested && *requested != argument) {
      return error(std::string(*requested) + " and " + std::string(argument) +
                   " cannot be given together");
    }
    requested = argument;
    line.launch.request = option->request;
  }
  return line;
}

std::string help_text() {
  std::string text = "Usage: " + std::string(identity::package_name) + " [OPTION]\n\n" +
                     std::string(identity::description) +
                     ". Without an option it starts, or shows the window of the one already "
                     "running.\n\nThese options reach the running program, so a desktop "
                     "shortcut can drive dictation:\n";
  for (const auto& option : request_options) {
    std::string name(option.option);
    name.resize(12, ' ');
    text += "  " + name + std::string(option.help) + "\n";
  }
  text +=
      "\n  --hidden    start with the main window hidden (as at login)\n"
      "  --help      show this help\n"
      "  --version   show the version\n";
  return text;
}

bool starts_instance_when_none_runs(InstanceRequest request) {
  return request != InstanceRequest::stop_dictation && request != InstanceRequest::quit;
}

}  // namespace bv::lifecycle

/*
 * Reads the arguments in one pass from left to right into a CommandLine, and writes the help from
 * the same table the parser looks plain requests up in. Each argument is tried as --help or
 * --version, then --hidden, then --hotkey with its value, then against the table; the first
 * mistake ends the pass with an error. For the request that results,
 * starts_instance_when_none_runs says whether it is worth starting the program for.
 */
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

// A row added here is both accepted by the parser and listed by --help; the array's size has to
// grow with it.
constexpr std::array<RequestOption, 5> request_options = {{
    {"--toggle", InstanceRequest::toggle_dictation,
     "start a dictation, or stop the one under way (starts the program first if needed)"},
    {"--start", InstanceRequest::start_dictation, "start a dictation"},
    {"--stop", InstanceRequest::stop_dictation, "stop the dictation under way"},
    {"--show", InstanceRequest::show, "show the main window"},
    {"--quit", InstanceRequest::quit, "end the running program"},
}};

// `--hotkey EDGE`: the dictation hotkey as a compositor's key binding
// reports it. "toggle" is for desktops whose bindings fire on the press
// only: one press starts, the next stops, whatever the push-to-talk setting.
struct HotkeyEdgeName {
  std::string_view name;
  InstanceRequest request;
};
constexpr std::array<HotkeyEdgeName, 3> hotkey_edges = {{
    {"press", InstanceRequest::hotkey_press},
    {"release", InstanceRequest::hotkey_release},
    {"toggle", InstanceRequest::toggle_dictation},
}};
// Kept out of the table because it takes a value, so the parser and the help text each handle it
// by name.
constexpr std::string_view hotkey_option = "--hotkey";

const RequestOption* request_option(std::string_view argument) {
  for (const auto& option : request_options) {
    if (option.option == argument) return &option;
  }
  return nullptr;
}

Result<InstanceRequest> hotkey_request(std::string_view edge) {
  for (const auto& e : hotkey_edges) {
    if (e.name == edge) return e.request;
  }
  return error("--hotkey takes press, release or toggle, not " +
               (edge.empty() ? std::string("nothing") : std::string(edge)));
}

}  // namespace

Result<CommandLine> parse_command_line(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  std::optional<std::string> requested;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Returns at once, so what follows is not looked at, but an earlier mistake still counts:
    // "--help --nonsense" shows the help, "--nonsense --help" fails.
    if (argument == "--help" || argument == "-h") {
      line.kind = CommandLine::Kind::help;
      return line;
    }
    if (argument == "--version") {
      line.kind = CommandLine::Kind::version;
      return line;
    }
    // Not a request, so it goes with any of them and leaves the default, show, in place.
    if (argument == "--hidden") {
      line.launch.hidden = true;
      continue;
    }
    std::string given(argument);
    InstanceRequest request{};
    if (argument == hotkey_option) {
      // Takes the next argument whatever it looks like: "--hotkey --stop" is refused with "not
      // --stop". As the last argument it gets an empty edge, which the message words as "nothing".
      const std::string_view edge = i + 1 < arguments.size() ? arguments[++i] : "";
      auto edge_request = hotkey_request(edge);
      if (!edge_request) return edge_request.error();
      request = *edge_request;
      given += " " + std::string(edge);
    } else if (const RequestOption* option = request_option(argument)) {
      request = option->request;
    } else {
      return error("unknown option: " + std::string(argument));
    }
    // Compares the options as typed, not the requests they stand for. "--stop --stop" passes,
    // while "--toggle --hotkey toggle" is refused although both mean toggle_dictation.
    if (requested && *requested != given) {
      return error(*requested + " and " + given + " cannot be given together");
    }
    requested = given;
    line.launch.request = request;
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
    // Pads to the column the fixed lines below use: "--toggle" gets four spaces. A name longer
    // than twelve characters would be cut.
    name.resize(12, ' ');
    text += "  " + name + std::string(option.help) + "\n";
  }
  text +=
      "  --hotkey press|release|toggle\n"
      "              the dictation hotkey, from a key binding of the desktop: press and\n"
      "              release for push-to-talk, toggle where bindings fire once\n"
      "\n  --hidden    start with the main window hidden (as at login)\n"
      "  --help      show this help\n"
      "  --version   show the version\n";
  return text;
}

bool starts_instance_when_none_runs(InstanceRequest request) {
  // A hotkey's press that started the program would record with nobody
  // there to hear its release; its --hotkey toggle starts it, as --toggle.
  switch (request) {
    case InstanceRequest::stop_dictation:
    case InstanceRequest::quit:
    case InstanceRequest::hotkey_press:
    case InstanceRequest::hotkey_release:
      return false;
    // Covers show, toggle and start, and also any request added later without a case above.
    default:
      return true;
  }
}

}  // namespace bv::lifecycle

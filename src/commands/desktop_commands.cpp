/*
 * Registers a single command that reports, as a JSON object of names, the ways chosen for this run
 * and the file to start the program by.
 */
#include "commands/command_families.hpp"
#include "desktop/path_names.hpp"
#include "platform/system.hpp"

namespace bv::commands {

namespace {

// The program as a compositor's key binding runs it.
std::string program_file() {
  const std::string name =
      std::string("borvanta-voice") + std::string(platform::system_conventions().executable_suffix);
  auto folder = platform::program_folder();
  // Without a known folder the bare file name is the answer, so whoever runs it has to find it by
  // its own search.
  return folder ? (*folder / name).string() : name;
}

Json describe(const desktop::DesktopPaths& paths) {
  return Json{
      {"session", desktop::name_of(paths.session)},
      {"compositor", desktop::name_of(paths.compositor)},
      {"shortcut", desktop::name_of(paths.shortcut)},
      {"paste", desktop::name_of(paths.paste)},
      {"clipboard", desktop::name_of(paths.clipboard)},
      {"program", program_file()},
  };
}

}  // namespace

void register_desktop_commands(bridge::CommandTable& table, const desktop::DesktopPaths& paths) {
  // The lambda holds its own copy of the paths, so later changes to the caller's struct do not
  // show.
  table.add("get_desktop_paths", bridge::RunsOn::ui,
            bridge::no_args([paths]() -> Result<Json> { return describe(paths); }));
}

}  // namespace bv::commands

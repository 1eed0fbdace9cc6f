#include "appinfo/identity.hpp"
#include "commands/command_families.hpp"

namespace bv::commands {

using bridge::RunsOn;

void register_system_commands(bridge::CommandTable& table) {
  table.add("get_app_version", RunsOn::ui,
            bridge::no_args([]() -> Result<Json> { return Json(std::string(identity::version)); }));
  // The pages already ask for updates; until the updater is built the core
  // answers them as unknown commands.
  table.add_not_yet_built("check_for_update");
  table.add_not_yet_built("install_update");
}

}  // namespace bv::commands

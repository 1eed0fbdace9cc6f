#include "appinfo/identity.hpp"
#include "commands/command_families.hpp"

namespace bv::commands {

using bridge::RunsOn;

void register_system_commands(bridge::CommandTable& table) {
  table.add("get_app_version", RunsOn::ui,
            bridge::no_args([]() -> Result<Json> { return Json(std::string(identity::version)); }));
}

}  // namespace bv::commands

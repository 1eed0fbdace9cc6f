#include "appinfo/identity.hpp"
#include "commands/command_families.hpp"
#include "update/update_service.hpp"

namespace bv::commands {

using bridge::RunsOn;

void register_system_commands(bridge::CommandTable& table, update::UpdateService& updates) {
  auto* service = &updates;
  table.add("get_app_version", RunsOn::ui,
            bridge::no_args([]() -> Result<Json> { return Json(std::string(identity::version)); }));
  // Both wait on the release host, the install for a whole download.
  table.add("check_for_update", RunsOn::own_thread, bridge::no_args([service]() -> Result<Json> {
              auto outcome = service->check_for_update();
              if (!outcome) return outcome.error();
              if (!*outcome) return Json(nullptr);
              return update::update_info_json(**outcome);
            }));
  // Once the installer has started the program ends: this null reply is
  // never delivered then.
  table.add("install_update", RunsOn::own_thread, bridge::no_args([service]() -> Result<Json> {
              auto outcome = service->install_update();
              if (!outcome) return outcome.error();
              return Json(nullptr);
            }));
}

}  // namespace bv::commands

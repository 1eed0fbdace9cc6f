#include "appinfo/identity.hpp"
#include "commands/command_families.hpp"
#include "lifecycle/desktop_session.hpp"
#include "platform/login_start.hpp"

namespace bv::commands {

using bridge::ArgReader;
using bridge::CommandWork;
using bridge::RunsOn;

namespace {

platform::LoginStartEntry login_entry() {
  return {.id = std::string(identity::identifier),
          .name = std::string(identity::product_name),
          .comment = std::string(identity::description),
          .icon = std::string(identity::identifier),
          // Started with the session, the program waits in the tray.
          .arguments = {"--hidden"}};
}

Status set_start_at_login(bool enabled) {
  return enabled ? platform::enable_login_start(login_entry())
                 : platform::disable_login_start(login_entry());
}

}  // namespace

void register_lifecycle_commands(bridge::CommandTable& table, lifecycle::DesktopSession& session) {
  auto* s = &session;
  table.add("set_keep_in_tray", RunsOn::ui, [s](ArgReader& args) -> CommandWork {
    bool keep = args.boolean("keep");
    return [s, keep]() -> Result<Json> {
      s->set_keep_in_tray(keep);
      return Json(nullptr);
    };
  });
  table.add("take_dictation_at_start", RunsOn::ui,
            bridge::no_args([s]() -> Result<Json> { return Json(s->take_dictation_at_start()); }));
  table.add("set_start_at_login", RunsOn::ui, [](ArgReader& args) -> CommandWork {
    bool enabled = args.boolean("enabled");
    return [enabled] { return null_or_error(set_start_at_login(enabled)); };
  });
}

}  // namespace bv::commands

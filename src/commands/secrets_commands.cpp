#include "commands/command_families.hpp"
#include "secrets/secrets.hpp"

namespace bv::commands {

using bridge::ArgReader;
using bridge::CommandWork;
using bridge::RunsOn;

void register_secrets_commands(bridge::CommandTable& table, platform::CredentialStore& store) {
  auto* s = &store;
  table.add("save_secret", RunsOn::ui, [s](ArgReader& args) -> CommandWork {
    auto key = args.text("key");
    auto value = args.text("value");
    return [s, key, value] { return null_or_error(secrets::save(*s, key, value)); };
  });
  table.add("get_secret", RunsOn::ui, [s](ArgReader& args) -> CommandWork {
    auto key = args.text("key");
    return [s, key]() -> Result<Json> {
      auto value = secrets::get(*s, key);
      if (!value) return value.error();
      if (!*value) return Json(nullptr);
      return Json(std::move(**value));
    };
  });
  table.add("delete_secret", RunsOn::ui, [s](ArgReader& args) -> CommandWork {
    auto key = args.text("key");
    return [s, key] { return null_or_error(secrets::remove(*s, key)); };
  });
}

}  // namespace bv::commands

#include "commands/command_families.hpp"
#include "secrets/secrets.hpp"

namespace bv::commands {

using bridge::ArgReader;
using bridge::CommandWork;
using bridge::Sequence;

void register_secrets_commands(bridge::CommandTable& table, platform::CredentialStore& store) {
  auto* s = &store;
  // The store is a server (over D-Bus) that may be slow or hang: its calls
  // wait in the background, in the order the pages made them.
  const Sequence in_order{"credentials"};
  table.add("save_secret", in_order, [s](ArgReader& args) -> CommandWork {
    auto key = args.text("key");
    auto value = args.text("value");
    return [s, key, value] { return null_or_error(secrets::save(*s, key, value)); };
  });
  table.add("get_secret", in_order, [s](ArgReader& args) -> CommandWork {
    auto key = args.text("key");
    return [s, key]() -> Result<Json> {
      auto value = secrets::get(*s, key);
      if (!value) return value.error();
      if (!*value) return Json(nullptr);
      return Json(std::move(**value));
    };
  });
  table.add("delete_secret", in_order, [s](ArgReader& args) -> CommandWork {
    auto key = args.text("key");
    return [s, key] { return null_or_error(secrets::remove(*s, key)); };
  });
}

}  // namespace bv::commands

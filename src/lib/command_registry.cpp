/*
 * Fills one fresh command table family by family; the pill family also gets the shell.
 */
#include "commands/command_families.hpp"
#include "lib/app_context.hpp"

namespace bv {

bridge::CommandTable build_command_table(AppContext& app) {
  bridge::CommandTable table;
  commands::register_system_commands(table);
  commands::register_pill_commands(table, app.shell);
  return table;
}

}  // namespace bv

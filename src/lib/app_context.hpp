// What lives for the whole run and is handed to the commands that need it.
// Later subsystems add their managed state here.
#pragma once

#include "bridge/command_table.hpp"
#include "lib/config.hpp"
#include "platform/shell.hpp"

namespace bv {

struct AppContext {
  platform::Shell& shell;
  UpdaterConfig updater;
};

// Every command of the pages, by family.
bridge::CommandTable build_command_table(AppContext& app);

// Runs once on the UI thread after both windows exist; it never fails:
// each step is either fatal or skipped.
void run_startup_hook(AppContext& app);

// Closing the main window ends the program with exit code 0; other windows
// are left to the shell.
void handle_window_event(AppContext& app, platform::Window& window, platform::WindowEvent event);

}  // namespace bv

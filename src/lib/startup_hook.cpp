#include <cstdlib>

#include "lib/app_context.hpp"
#include "pill/pill_window.hpp"

namespace bv {

void run_startup_hook(AppContext& app) {
  // 1. The recorder worker starts here once recording exists.
  // 2. The default hotkey is registered here once global hotkeys exist.
  // 3. The hotkey watcher and its polling thread start here likewise.

  // 4. Bottom centre of the pill's monitor; a failure keeps the shell's place.
  (void)pill::reset_position(app.shell);

  // 5. The pill must never take the focus from the application the user is
  // dictating into; if the style cannot be applied, start-up goes on.
  if (auto* pill = app.shell.window(pill_window_label)) (void)pill->make_non_activating();
}

void handle_window_event(AppContext& app, platform::Window& window, platform::WindowEvent event) {
  if (event != platform::WindowEvent::close_requested) return;
  if (window.label() != main_window_label) return;
  // If the loop cannot be asked to end, end the process directly.
  if (!app.shell.request_exit(0)) std::_Exit(0);
}

}  // namespace bv

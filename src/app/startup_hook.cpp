#include <cstdlib>

#include "app/app_context.hpp"
#include "app/fatal.hpp"
#include "appinfo/window_labels.hpp"
#include "audio/recording.hpp"
#include "hotkey/registration.hpp"
#include "pill/pill_window.hpp"

namespace bv {

void run_startup_hook(AppContext& app) {
  // 0. A recording cut off by a crash reads as empty until its sizes are
  // put right; its samples are all there.
  audio::repair_recordings();
  // 1. The recorder worker owns the microphone for the whole run.
  if (!app.recorder.start_worker()) fatal("failed to spawn thread");
  // 2. The default hotkey until the page registers the user's own; one that
  // another program holds is no reason not to start.
  (void)app.shortcuts->register_shortcut(hotkey::default_shortcut);
  // 3. Modifier-only hotkeys are watched by a thread of their own.
  if (!app.modifier_poller.start()) fatal("failed to spawn thread");

  // 4. The pill must never take the focus from the application the user is
  // dictating into; if the style cannot be applied, start-up goes on.
  if (auto* pill = app.shell.window(pill_window_label)) {
    (void)(app.paths.pill_overlay ? pill->make_overlay() : pill->make_non_activating());
  }

  // 5. Bottom centre of the pill's monitor, once the window manager (if it
  // still has a say) knows what the pill is; a failure keeps the shell's place.
  (void)pill::reset_position(app.shell);

  // 6. The icon in the tray, where the desktop shows one.
  show_tray_icon(app);
}

void handle_window_event(AppContext& app, platform::Window& window, platform::WindowEvent event) {
  if (event != platform::WindowEvent::close_requested) return;
  if (window.label() != main_window_label) return;
  // The icon in the tray brings it back; dictation goes on meanwhile.
  if (app.session.hides_on_close()) {
    (void)window.hide();
    return;
  }
  // If the loop cannot be asked to end, end the process directly, once a
  // recording under way has become a complete file.
  if (!app.shell.request_exit(0)) {
    app.recorder.shutdown();
    std::_Exit(0);
  }
}

}  // namespace bv

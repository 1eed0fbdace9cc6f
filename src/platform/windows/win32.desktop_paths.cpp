// Windows has one way for each: RegisterHotKey, SendInput and the Win32
// clipboard. The probe finds no Wayland or X11 session, so the chooser
// keeps these system paths.
#include <memory>

#include "platform/desktop_session.hpp"

namespace bv::platform {

SessionFacts probe_desktop_session() { return {}; }

BuiltPaths built_desktop_paths() {
  return {
      .shortcuts = {ShortcutPath::system_hotkeys},
      .pastes = {PastePath::system_keys},
      .clipboards = {ClipboardPath::toolkit},
  };
}

std::unique_ptr<GlobalShortcuts> create_path_shortcuts(ShortcutPath) {
  return create_global_shortcuts();
}

Result<std::unique_ptr<KeyInjector>> create_path_key_injector(PastePath) {
  return create_key_injector();
}

std::unique_ptr<Clipboard> create_path_clipboard(ClipboardPath) { return nullptr; }

}  // namespace bv::platform

// The paths this backend has built, and their services. A path of the
// chooser that is not built here yet is never chosen (built_desktop_paths),
// so the switches below only fall back for form's sake.
#include <memory>

#include "platform/desktop_session.hpp"
#include "platform/linux/dbus.desktop_paths.hpp"
#include "platform/linux/wayland.services.hpp"

namespace bv::platform {

namespace {

// The compositor holds the keys and runs `borvanta-voice --hotkey ...`,
// which reaches the running instance: nothing to register here, and every
// combination is the user's to bind.
class CommandLineShortcuts final : public GlobalShortcuts {
 public:
  Status register_shortcut(const Shortcut&) override { return {}; }
  Status unregister_shortcut(const Shortcut&) override { return {}; }
  void unregister_all() override {}
  void set_handler(std::function<void(ShortcutState)>) override {}
};

// Nothing can press keys in the focused program: every paste says so, and
// the text stays on the clipboard for the user.
class NoPasteKeys final : public KeyInjector {
 public:
  Status send_paste_keys(PasteKeys) override {
    return error("this desktop offers no way to press keys in another program");
  }
  std::vector<std::string> focused_window_classes() override { return {}; }
};

}  // namespace

BuiltPaths built_desktop_paths() {
  return {
      .shortcuts = {ShortcutPath::system_hotkeys, ShortcutPath::kde_global_shortcuts,
                    ShortcutPath::command_line},
      .pastes = {PastePath::system_keys, PastePath::virtual_keyboard,
                 PastePath::remote_desktop_portal, PastePath::clipboard_only},
      .clipboards = {ClipboardPath::toolkit, ClipboardPath::data_control},
  };
}

std::unique_ptr<GlobalShortcuts> create_path_shortcuts(ShortcutPath path) {
  switch (path) {
    case ShortcutPath::system_hotkeys:
      return create_global_shortcuts();
    case ShortcutPath::kde_global_shortcuts:
      // Without the session bus the user's own key binding still works.
      if (auto made = linux_backend::create_kde_global_shortcuts()) return std::move(*made);
      break;
    case ShortcutPath::shortcuts_portal:
    case ShortcutPath::command_line:
      break;
  }
  return std::make_unique<CommandLineShortcuts>();
}

Result<std::unique_ptr<KeyInjector>> create_path_key_injector(PastePath path) {
  switch (path) {
    case PastePath::system_keys:
      return create_key_injector();
    case PastePath::virtual_keyboard:
      return linux_backend::create_virtual_keyboard_injector();
    case PastePath::remote_desktop_portal:
      return linux_backend::create_remote_desktop_keys();
    case PastePath::clipboard_only:
      break;
  }
  return std::unique_ptr<KeyInjector>(std::make_unique<NoPasteKeys>());
}

std::unique_ptr<Clipboard> create_path_clipboard(ClipboardPath path) {
  if (path != ClipboardPath::data_control) return nullptr;
  auto made = linux_backend::create_data_control_clipboard();
  return made ? std::move(*made) : nullptr;
}

}  // namespace bv::platform

// System-wide hotkeys on X11: a passive grab of the key with its modifiers
// on the root window, taken on the shell's own display connection, with the
// presses read by a filter on the root window in the shell's event loop. So
// no thread and no connection of our own is needed, and the handler runs on
// the UI thread.
#include <array>
#include <optional>
#include <string>

#include "platform/global_shortcut.hpp"
#include "platform/linux/x11.gdk.hpp"
#include "platform/linux/x11.keysyms.hpp"

namespace bv::platform::linux_backend {

namespace {

struct Grab {
  Shortcut shortcut;
  KeyCode keycode = 0;
  unsigned modifiers = 0;
};

// The modifier bit (Mod1..Mod5) that a key symbol is mapped to; 0 when none.
unsigned modifier_mask_of(Display* display, KeySym sym) {
  const KeyCode code = XKeysymToKeycode(display, sym);
  if (!code) return 0;
  XModifierKeymap* map = XGetModifierMapping(display);
  if (!map) return 0;
  unsigned mask = 0;
  for (int mod = 0; mod < 8 && !mask; ++mod) {
    for (int i = 0; i < map->max_keypermod; ++i) {
      if (map->modifiermap[mod * map->max_keypermod + i] == code) mask = 1u << mod;
    }
  }
  XFreeModifiermap(map);
  return mask;
}

class X11GlobalShortcuts final : public GlobalShortcuts {
 public:
  explicit X11GlobalShortcuts(GdkDisplay* display)
      : gdk_display_(display),
        display_(gdk_x11_display_get_xdisplay(display)),
        root_window_(gdk_get_default_root_window()),
        root_(DefaultRootWindow(display_)) {
    // A held key repeats as presses alone, without the releases in between.
    XkbSetDetectableAutoRepeat(display_, True, nullptr);
    gdk_window_add_filter(root_window_, &X11GlobalShortcuts::filter, this);
  }
  ~X11GlobalShortcuts() override {
    gdk_window_remove_filter(root_window_, &X11GlobalShortcuts::filter, this);
    unregister_all();
  }

  bv::Status register_shortcut(const Shortcut& shortcut) override {
    if (grab_) {
      if (grab_->shortcut == shortcut) return error("the key combination is already registered");
      // One combination at a time: the newest replaces the one before.
      unregister_all();
    }
    auto sym = keysym_for(shortcut.key);
    const KeyCode code = sym ? XKeysymToKeycode(display_, *sym) : 0;
    if (!code) return error("the key of this combination is not on the keyboard");
    auto mods = modifiers_of(shortcut.modifiers);
    if (!mods) return error("the keyboard has no Windows (Super) key for this combination");
    Grab grab{shortcut, code, *mods};

    gdk_x11_display_error_trap_push(gdk_display_);
    for (unsigned locks : lock_variants()) {
      XGrabKey(display_, code, grab.modifiers | locks, root_, False, GrabModeAsync, GrabModeAsync);
    }
    // Another client's grab is refused asynchronously: the trap waits for
    // the server's answer.
    const int failure = gdk_x11_display_error_trap_pop(gdk_display_);
    if (failure) {
      ungrab(grab);
      if (failure == BadAccess) {
        return error("the key combination is already in use by another program");
      }
      return error("the desktop refused the key combination (X error " + std::to_string(failure) +
                   ")");
    }
    grab_ = grab;
    return {};
  }

  bv::Status unregister_shortcut(const Shortcut& shortcut) override {
    if (!grab_ || !(grab_->shortcut == shortcut)) {
      return error("the key combination is not registered");
    }
    unregister_all();
    return {};
  }

  void unregister_all() override {
    if (!grab_) return;
    ungrab(*grab_);
    grab_.reset();
    held_ = false;
  }

  void set_handler(std::function<void(ShortcutState)> handler) override {
    handler_ = std::move(handler);
  }

 private:
  std::optional<unsigned> modifiers_of(const Modifiers& m) const {
    unsigned mask = 0;
    if (m.ctrl) mask |= ControlMask;
    if (m.shift) mask |= ShiftMask;
    if (m.alt) mask |= alt_mask();
    if (m.win) {
      const unsigned super = modifier_mask_of(display_, XK_Super_L);
      if (!super) return std::nullopt;
      mask |= super;
    }
    return mask;
  }

  unsigned alt_mask() const {
    if (unsigned mask = modifier_mask_of(display_, XK_Alt_L)) return mask;
    if (unsigned mask = modifier_mask_of(display_, XK_Meta_L)) return mask;
    return Mod1Mask;
  }

  // The grab must hold whether Caps Lock or Num Lock is on or not.
  std::array<unsigned, 4> lock_variants() const {
    const unsigned num_lock = modifier_mask_of(display_, XK_Num_Lock);
    return {0u, LockMask, num_lock, LockMask | num_lock};
  }

  void ungrab(const Grab& grab) {
    gdk_x11_display_error_trap_push(gdk_display_);
    for (unsigned locks : lock_variants()) {
      XUngrabKey(display_, grab.keycode, grab.modifiers | locks, root_);
    }
    gdk_x11_display_error_trap_pop_ignored(gdk_display_);
  }

  static GdkFilterReturn filter(GdkXEvent* native, GdkEvent*, gpointer data) {
    auto* self = static_cast<X11GlobalShortcuts*>(data);
    const auto* event = static_cast<XEvent*>(native);
    if (event->type != KeyPress && event->type != KeyRelease) return GDK_FILTER_CONTINUE;
    if (!self->grab_ || event->xkey.keycode != self->grab_->keycode) return GDK_FILTER_CONTINUE;
    self->on_key(event->type == KeyPress);
    return GDK_FILTER_REMOVE;
  }

  // Repeats of a held key are presses while it is already down. The
  // release is matched by keycode alone: the modifiers may have been let go
  // first.
  void on_key(bool press) {
    if (press == held_) return;
    held_ = press;
    if (handler_) handler_(press ? ShortcutState::pressed : ShortcutState::released);
  }

  GdkDisplay* gdk_display_;
  Display* display_;
  GdkWindow* root_window_;
  ::Window root_;
  std::optional<Grab> grab_;
  bool held_ = false;
  std::function<void(ShortcutState)> handler_;
};

// Without an X11 display there is nothing to grab keys on.
class NoGlobalShortcuts final : public GlobalShortcuts {
 public:
  bv::Status register_shortcut(const Shortcut&) override {
    return error("global hotkeys need an X11 display");
  }
  bv::Status unregister_shortcut(const Shortcut&) override {
    return error("the key combination is not registered");
  }
  void unregister_all() override {}
  void set_handler(std::function<void(ShortcutState)>) override {}
};

}  // namespace

}  // namespace bv::platform::linux_backend

namespace bv::platform {

std::unique_ptr<GlobalShortcuts> create_global_shortcuts() {
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !GDK_IS_X11_DISPLAY(display)) {
    return std::make_unique<linux_backend::NoGlobalShortcuts>();
  }
  return std::make_unique<linux_backend::X11GlobalShortcuts>(display);
}

}  // namespace bv::platform

// Held keys and mouse buttons through a connection of our own, so that
// asking never touches the UI thread's connection. XQueryKeymap is one round
// trip for all 256 keycodes.
#include <mutex>

#include "platform/key_state.hpp"
#include "platform/linux/x11.key_follower.hpp"
#include "platform/linux/x11.key_table.hpp"
#include "platform/linux/x11.xlib.hpp"

namespace bv::platform::linux_backend {

namespace {

class X11KeyState final : public KeyState {
 public:
  X11KeyState() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    int event = 0, error = 0, major = 2, minor = 0;
    xinput2_ =
        XQueryExtension(display_.get(), "XInputExtension", &xinput_opcode_, &event, &error) &&
        XIQueryVersion(display_.get(), &major, &minor) == 0;
    if (xinput2_) XIGetClientPointer(display_.get(), None, &pointer_);
    key_table_ = read_key_table(display_.get());
  }

  KeySet held_keys() override {
    std::lock_guard lock(mutex_);
    if (!display_) return {};
    char keys[32];
    XQueryKeymap(display_.get(), keys);
    follow_mapping_changes();
    return keys_of(keycodes_of_keymap(keys), key_table_);
  }

  std::unique_ptr<KeyFollower> follow_keys() override { return open_key_follower(); }

  bool mouse_button_held() override {
    std::lock_guard lock(mutex_);
    if (!display_) return false;
    ::Window root = DefaultRootWindow(display_.get());
    ::Window root_return = 0, child = 0;
    double rx, ry, wx, wy;
    if (xinput2_) {
      // The core protocol cannot see the side buttons (8 and 9).
      XIButtonState buttons{};
      XIModifierState mods{};
      XIGroupState group{};
      if (XIQueryPointer(display_.get(), pointer_, root, &root_return, &child, &rx, &ry, &wx, &wy,
                         &buttons, &mods, &group)) {
        XOwned<unsigned char> mask(buttons.mask);
        for (int button : {1, 2, 3, 8, 9}) {
          if (button < buttons.mask_len * 8 && XIMaskIsSet(buttons.mask, button)) return true;
        }
        return false;
      }
    }
    int irx, iry, iwx, iwy;
    unsigned int mask = 0;
    XQueryPointer(display_.get(), root, &root_return, &child, &irx, &iry, &iwx, &iwy, &mask);
    return (mask & (Button1Mask | Button2Mask | Button3Mask)) != 0;
  }

 private:
  // The layout may change while we run (another layout chosen, a key
  // remapped): the server tells every client.
  void follow_mapping_changes() {
    bool changed = false;
    while (XEventsQueued(display_.get(), QueuedAlready) > 0) {
      XEvent event;
      XNextEvent(display_.get(), &event);
      if (event.type == MappingNotify) {
        XRefreshKeyboardMapping(&event.xmapping);
        changed = true;
      }
    }
    if (changed) key_table_ = read_key_table(display_.get());
  }

  std::mutex mutex_;
  DisplayHandle display_;
  bool xinput2_ = false;
  int xinput_opcode_ = 0;
  int pointer_ = 0;
  KeyTable key_table_{};
};

}  // namespace

}  // namespace bv::platform::linux_backend

namespace bv::platform {

std::unique_ptr<KeyState> create_key_state() {
  return std::make_unique<linux_backend::X11KeyState>();
}

}  // namespace bv::platform

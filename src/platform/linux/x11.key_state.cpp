// Held keys and mouse buttons through a connection of our own, so that the
// polling thread never touches the UI thread's connection. XQueryKeymap is
// one round trip for all 256 keycodes.
#include <array>
#include <mutex>

#include "platform/key_state.hpp"
#include "platform/linux/x11.keysyms.hpp"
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
    build_key_table();
  }

  KeySet held_keys() override {
    std::lock_guard lock(mutex_);
    KeySet held;
    if (!display_) return held;
    char keys[32];
    XQueryKeymap(display_.get(), keys);
    follow_mapping_changes();
    for (int code = 0; code < 256; ++code) {
      if ((keys[code / 8] >> (code % 8)) & 1) {
        if (auto key = key_table_[code]) held.set(*key);
      }
    }
    return held;
  }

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
  // Each keycode's virtual key, from its first or else its second symbol
  // in the first group: the keypad's digits are the second symbols.
  void build_key_table() {
    key_table_.fill(std::nullopt);
    int min = 0, max = 0, per = 0;
    XDisplayKeycodes(display_.get(), &min, &max);
    XOwned<KeySym> syms(
        XGetKeyboardMapping(display_.get(), static_cast<KeyCode>(min), max - min + 1, &per));
    if (!syms) return;
    for (int code = min; code <= max && code < 256; ++code) {
      for (int level = 0; level < std::min(per, 2) && !key_table_[code]; ++level) {
        key_table_[code] = virtual_key_for(syms.get()[(code - min) * per + level]);
      }
    }
  }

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
    if (changed) build_key_table();
  }

  std::mutex mutex_;
  DisplayHandle display_;
  bool xinput2_ = false;
  int xinput_opcode_ = 0;
  int pointer_ = 0;
  std::array<std::optional<VirtualKey>, 256> key_table_{};
};

}  // namespace

}  // namespace bv::platform::linux_backend

namespace bv::platform {

std::unique_ptr<KeyState> create_key_state() {
  return std::make_unique<linux_backend::X11KeyState>();
}

}  // namespace bv::platform

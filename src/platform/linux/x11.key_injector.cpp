// The paste keys through the XTest extension, on a connection of our own. The keys
// are keycodes, so the one that types "v" is looked up in the layout the
// keyboard uses at that moment; when the layout has none, a keycode that
// types nothing is lent the symbol for the paste and given back afterwards.
#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/key_injector.hpp"
#include "platform/linux/x11.focused_window.hpp"
#include "platform/linux/x11.xlib.hpp"

namespace bv::platform::linux_backend {

namespace {

// Modifiers that would turn Ctrl+V into another shortcut if the user still
// held them (Ctrl+Shift+V pastes nothing in most applications).
bool is_extra_modifier(KeySym sym) {
  switch (sym) {
    case XK_Shift_L:
    case XK_Shift_R:
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
    case XK_Super_L:
    case XK_Super_R:
    case XK_Hyper_L:
    case XK_Hyper_R:
    case XK_ISO_Level3_Shift:
    case XK_ISO_Level5_Shift:
    case XK_Mode_switch:
      return true;
    default:
      return false;
  }
}

// The keyboard mapping as the server has it now.
struct KeyboardMapping {
  int min = 0, max = 0, per = 0;
  XOwned<KeySym> syms;

  explicit KeyboardMapping(Display* display) {
    XDisplayKeycodes(display, &min, &max);
    syms.reset(XGetKeyboardMapping(display, static_cast<KeyCode>(min), max - min + 1, &per));
  }
  KeySym at(int code, int column) const {
    if (!syms || code < min || code > max || column >= per) return NoSymbol;
    return syms.get()[(code - min) * per + column];
  }
};

class X11KeyInjector final : public KeyInjector {
 public:
  explicit X11KeyInjector(DisplayHandle display) : display_(std::move(display)) {}

  bv::Status send_paste_keys(PasteKeys keys) override {
    std::lock_guard lock(mutex_);
    Display* d = display_.get();
    const KeyboardMapping mapping(d);
    const KeyCode ctrl = XKeysymToKeycode(d, XK_Control_L);
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    if (keys != PasteKeys::shift_insert && !ctrl) return error("the keyboard has no Control key");
    if (keys != PasteKeys::ctrl_v && !shift) return error("the keyboard has no Shift key");
    release_extra_modifiers(mapping);
    if (keys == PasteKeys::shift_insert) return press_shift_insert(shift);

    KeyCode v = keycode_typing_v(mapping);
    const bool lent = v == 0;
    if (lent) {
      v = spare_keycode(mapping);
      if (!v) return error("the keyboard layout has no key for v and no free key to lend it");
      set_symbols(v, XK_v, XK_V);
    }
    const bool with_shift = keys == PasteKeys::ctrl_shift_v;
    XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
    if (with_shift) XTestFakeKeyEvent(d, shift, True, CurrentTime);
    XTestFakeKeyEvent(d, v, True, CurrentTime);
    XTestFakeKeyEvent(d, v, False, CurrentTime);
    if (with_shift) XTestFakeKeyEvent(d, shift, False, CurrentTime);
    XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
    XSync(d, False);
    if (lent) {
      // The target looks the keycode up when it handles the press, which
      // may be after it hears of a new mapping: give it time before taking
      // the symbol back.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      set_symbols(v, NoSymbol, NoSymbol);
    }
    return {};
  }

  std::vector<std::string> focused_window_classes() override {
    std::lock_guard lock(mutex_);
    return window_classes(display_.get(), focused_client(display_.get()));
  }

 private:
  bv::Status press_shift_insert(KeyCode shift) {
    Display* d = display_.get();
    const KeyCode insert = XKeysymToKeycode(d, XK_Insert);
    if (!insert) return error("the keyboard has no Insert key");
    XTestFakeKeyEvent(d, shift, True, CurrentTime);
    XTestFakeKeyEvent(d, insert, True, CurrentTime);
    XTestFakeKeyEvent(d, insert, False, CurrentTime);
    XTestFakeKeyEvent(d, shift, False, CurrentTime);
    XSync(d, False);
    return {};
  }

  void release_extra_modifiers(const KeyboardMapping& mapping) {
    char keys[32];
    XQueryKeymap(display_.get(), keys);
    for (int code = mapping.min; code <= mapping.max && code < 256; ++code) {
      if (!((keys[code / 8] >> (code % 8)) & 1)) continue;
      if (is_extra_modifier(mapping.at(code, 0)) || is_extra_modifier(mapping.at(code, 1))) {
        XTestFakeKeyEvent(display_.get(), static_cast<unsigned>(code), False, CurrentTime);
      }
    }
  }

  // The key that types "v" unshifted in the active group, else in any group.
  KeyCode keycode_typing_v(const KeyboardMapping& mapping) {
    XkbStateRec state{};
    int group = 0;
    if (XkbGetState(display_.get(), XkbUseCoreKbd, &state) == 0) group = state.group;
    std::vector<int> columns{2 * group};
    for (int c = 0; c < mapping.per; c += 2) {
      if (c != 2 * group) columns.push_back(c);
    }
    for (int column : columns) {
      for (int code = mapping.min; code <= mapping.max; ++code) {
        if (mapping.at(code, column) == XK_v) return static_cast<KeyCode>(code);
      }
    }
    return 0;
  }

  // A keycode no layout uses: lending it a symbol disturbs no key.
  static KeyCode spare_keycode(const KeyboardMapping& mapping) {
    for (int code = mapping.max; code >= mapping.min; --code) {
      bool unused = true;
      for (int c = 0; c < mapping.per && unused; ++c) unused = mapping.at(code, c) == NoSymbol;
      if (unused) return static_cast<KeyCode>(code);
    }
    return 0;
  }

  void set_symbols(KeyCode code, KeySym lower, KeySym upper) {
    KeySym syms[2] = {lower, upper};
    XChangeKeyboardMapping(display_.get(), code, 2, syms, 1);
    XSync(display_.get(), False);
  }

  std::mutex mutex_;
  DisplayHandle display_;
};

}  // namespace

}  // namespace bv::platform::linux_backend

namespace bv::platform {

Result<std::unique_ptr<KeyInjector>> create_key_injector() {
  linux_backend::DisplayHandle display(XOpenDisplay(nullptr));
  if (!display) return error("cannot open the X display for simulated keys");
  int event = 0, error_base = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display.get(), &event, &error_base, &major, &minor)) {
    return error("the X server has no XTest extension for simulated keys");
  }
  return std::unique_ptr<KeyInjector>(
      std::make_unique<linux_backend::X11KeyInjector>(std::move(display)));
}

}  // namespace bv::platform

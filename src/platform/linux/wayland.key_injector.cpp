// The paste keys through the Wayland virtual-keyboard protocol (wlroots
// compositors), on a connection of our own. The keyboard is given the
// user's whole keymap, as the seat hands it to clients: GTK ignores a
// Ctrl+V from a keymap made up of a few keys only. Without a keyboard on
// the seat yet, the default layout's keymap stands in.
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "platform/linux/wayland.connection.hpp"
#include "platform/linux/wayland.services.hpp"
#include "virtual-keyboard-unstable-v1-client.h"

namespace bv::platform::linux_backend {

namespace {

constexpr uint32_t keymap_format_xkb_v1 = 1;
constexpr uint32_t key_released = 0, key_pressed = 1;
// evdev codes are xkb keycodes less this.
constexpr xkb_keycode_t evdev_offset = 8;

struct XkbContextFree {
  void operator()(xkb_context* c) const { xkb_context_unref(c); }
};
struct XkbKeymapFree {
  void operator()(xkb_keymap* k) const { xkb_keymap_unref(k); }
};
using XkbContext = std::unique_ptr<xkb_context, XkbContextFree>;
using XkbKeymap = std::unique_ptr<xkb_keymap, XkbKeymapFree>;

// The keys one paste presses, as keycodes of the keymap and its modifier bits.
struct PasteStroke {
  xkb_keycode_t modifier_a = 0, modifier_b = 0, key = 0;
  uint32_t mask_a = 0, mask_b = 0;
  xkb_layout_index_t layout = 0;
};

uint32_t mod_mask(xkb_keymap* keymap, const char* name) {
  const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
  return index == XKB_MOD_INVALID ? 0 : (1u << index);
}

// The key that gives `sym` at the first level of `layout`; 0 when none.
xkb_keycode_t key_for(xkb_keymap* keymap, xkb_keysym_t sym, xkb_layout_index_t layout) {
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap);
       ++code) {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, code, layout, 0, &syms);
    for (int i = 0; i < count; ++i) {
      if (syms[i] == sym) return code;
    }
  }
  return 0;
}

class VirtualKeyboardInjector final : public KeyInjector {
 public:
  VirtualKeyboardInjector(std::unique_ptr<WaylandConnection> connection, wl_seat* seat,
                          zwp_virtual_keyboard_manager_v1* manager)
      : connection_(std::move(connection)),
        seat_(seat),
        manager_(manager),
        context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    wl_seat_add_listener(seat_, &seat_listener, this);
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, seat_);
  }
  ~VirtualKeyboardInjector() override {
    if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
    if (seat_keyboard_) wl_keyboard_destroy(seat_keyboard_);
    zwp_virtual_keyboard_manager_v1_destroy(manager_);
    wl_seat_destroy(seat_);
    (void)connection_->roundtrip();
  }

  // Sends the keymap once the keyboard exists, so that the compositor
  // knows the keyboard before the first paste: its first keys would be lost.
  Status start() {
    std::lock_guard lock(mutex_);
    if (auto s = connection_->roundtrip(); !s) return s;
    if (auto s = connection_->roundtrip(); !s) return s;  // the seat keyboard's keymap
    return upload_keymap();
  }

  Status send_paste_keys(PasteKeys keys) override {
    std::lock_guard lock(mutex_);
    // Picks up a keymap or layout the user changed to since the last paste.
    if (auto s = connection_->roundtrip(); !s) return s;
    if (keymap_changed_) {
      if (auto s = upload_keymap(); !s) return s;
    }
    auto stroke = stroke_for(keys);
    if (!stroke) return stroke.error();
    press(*stroke);
    return connection_->roundtrip();
  }

  // The Wayland protocols do not say which window has the focus; sway does.
  std::vector<std::string> focused_window_classes() override {
    return sway_focused_window_classes();
  }

 private:
  Result<PasteStroke> stroke_for(PasteKeys keys) const {
    xkb_keymap* keymap = keymap_.get();
    PasteStroke stroke;
    const xkb_keysym_t main = keys == PasteKeys::shift_insert ? XKB_KEY_Insert : XKB_KEY_v;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap);
    // The active layout first: another one is switched to for the stroke only.
    stroke.layout = group_ < layouts ? group_ : 0;
    stroke.key = key_for(keymap, main, stroke.layout);
    for (xkb_layout_index_t l = 0; !stroke.key && l < layouts; ++l) {
      stroke.key = key_for(keymap, main, l);
      if (stroke.key) stroke.layout = l;
    }
    if (!stroke.key) return error("the keyboard layout has no key for v");
    const xkb_keycode_t control = key_for(keymap, XKB_KEY_Control_L, stroke.layout);
    const xkb_keycode_t shift = key_for(keymap, XKB_KEY_Shift_L, stroke.layout);
    if (keys != PasteKeys::shift_insert) {
      if (!control) return error("the keyboard has no Control key");
      stroke.modifier_a = control;
      stroke.mask_a = mod_mask(keymap, XKB_MOD_NAME_CTRL);
    }
    if (keys != PasteKeys::ctrl_v) {
      if (!shift) return error("the keyboard has no Shift key");
      auto& slot = keys == PasteKeys::shift_insert ? stroke.modifier_a : stroke.modifier_b;
      auto& mask = keys == PasteKeys::shift_insert ? stroke.mask_a : stroke.mask_b;
      slot = shift;
      mask = mod_mask(keymap, XKB_MOD_NAME_SHIFT);
    }
    return stroke;
  }

  void press(const PasteStroke& s) {
    auto key = [this](xkb_keycode_t code, uint32_t state) {
      if (code) zwp_virtual_keyboard_v1_key(keyboard_, now_ms(), code - evdev_offset, state);
    };
    auto mods = [this, &s](uint32_t depressed) {
      zwp_virtual_keyboard_v1_modifiers(keyboard_, depressed, 0, 0, s.layout);
    };
    key(s.modifier_a, key_pressed);
    mods(s.mask_a);
    key(s.modifier_b, key_pressed);
    mods(s.mask_a | s.mask_b);
    key(s.key, key_pressed);
    key(s.key, key_released);
    key(s.modifier_b, key_released);
    mods(s.mask_a);
    key(s.modifier_a, key_released);
    mods(0);
    wl_display_flush(connection_->display());
  }

  static uint32_t now_ms() {
    using namespace std::chrono;
    return static_cast<uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }

  // The seat's keymap as last heard, else the default layout's.
  Status upload_keymap() {
    if (!keymap_) {
      keymap_.reset(
          xkb_keymap_new_from_names(context_.get(), nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS));
      if (!keymap_) return error("no keyboard layout could be loaded");
    }
    char* text = xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1);
    if (!text) return error("the keyboard layout could not be written out");
    const std::size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("borvanta-voice-keymap", MFD_CLOEXEC);
    const bool written = fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size);
    std::free(text);
    if (!written) {
      if (fd >= 0) close(fd);
      return error("the keyboard layout could not be handed to the compositor");
    }
    zwp_virtual_keyboard_v1_keymap(keyboard_, keymap_format_xkb_v1, fd,
                                   static_cast<uint32_t>(size));
    close(fd);  // the call has sent a copy
    keymap_changed_ = false;
    return connection_->roundtrip();
  }

  // wl_seat and wl_keyboard events, on the thread that runs a round trip
  // (under mutex_).
  static void on_capabilities(void* data, wl_seat* seat, uint32_t caps) {
    auto* self = static_cast<VirtualKeyboardInjector*>(data);
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) && !self->seat_keyboard_) {
      self->seat_keyboard_ = wl_seat_get_keyboard(seat);
      wl_keyboard_add_listener(self->seat_keyboard_, &keyboard_listener, self);
    }
  }
  static void on_keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    auto* self = static_cast<VirtualKeyboardInjector*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
      void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
      if (mapped != MAP_FAILED) {
        const std::string text(static_cast<const char*>(mapped),
                               strnlen(static_cast<const char*>(mapped), size));
        munmap(mapped, size);
        XkbKeymap keymap(xkb_keymap_new_from_string(self->context_.get(), text.c_str(),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (keymap) {
          self->keymap_ = std::move(keymap);
          self->keymap_changed_ = true;
        }
      }
    }
    close(fd);
  }
  static void on_modifiers(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t,
                           uint32_t group) {
    static_cast<VirtualKeyboardInjector*>(data)->group_ = group;
  }

  static constexpr wl_seat_listener seat_listener = {&on_capabilities,
                                                     [](void*, wl_seat*, const char*) {}};
  static constexpr wl_keyboard_listener keyboard_listener = {
      &on_keymap,
      [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {},
      [](void*, wl_keyboard*, uint32_t, wl_surface*) {},
      [](void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) {},
      &on_modifiers,
      [](void*, wl_keyboard*, int32_t, int32_t) {},
  };

  std::mutex mutex_;
  std::unique_ptr<WaylandConnection> connection_;
  wl_seat* seat_;
  zwp_virtual_keyboard_manager_v1* manager_;
  zwp_virtual_keyboard_v1* keyboard_ = nullptr;
  wl_keyboard* seat_keyboard_ = nullptr;
  XkbContext context_;
  XkbKeymap keymap_;
  bool keymap_changed_ = true;
  xkb_layout_index_t group_ = 0;
};

}  // namespace

Result<std::unique_ptr<KeyInjector>> create_virtual_keyboard_injector() {
  auto connection = WaylandConnection::open();
  if (!connection) return connection.error();
  auto* seat = static_cast<wl_seat*>((*connection)->bind(&wl_seat_interface, 5));
  auto* manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
      (*connection)->bind(&zwp_virtual_keyboard_manager_v1_interface, 1));
  if (!seat || !manager) {
    if (seat) wl_seat_destroy(seat);
    if (manager) zwp_virtual_keyboard_manager_v1_destroy(manager);
    return error("the compositor offers no virtual keyboard");
  }
  auto injector = std::make_unique<VirtualKeyboardInjector>(std::move(*connection), seat, manager);
  if (auto started = injector->start(); !started) return started.error();
  return std::unique_ptr<KeyInjector>(std::move(injector));
}

}  // namespace bv::platform::linux_backend

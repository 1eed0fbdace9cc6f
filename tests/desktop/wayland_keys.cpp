// The keyboard of the Wayland desktop tests: one virtual keyboard (with
// the default layout's full keymap) that lives as long as the test, since
// a compositor without any keyboard drops the first keys it is sent. It
// reads lines from standard input, "down KEYSYM" or "up KEYSYM" (xkb
// names: Control_L, space, v), presses or releases the key, waits for the
// compositor to have handled it and answers "ok" (or "error ...").
// wlroots takes a virtual keyboard's modifiers from the client alone, so
// they are sent after each key as an xkb state follows them.
// "click X Y" moves a virtual pointer there (layout coordinates, the
// screen being 1280x800) and clicks its left button. "ready" is printed
// once the keyboard exists.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

wl_seat* seat = nullptr;
zwp_virtual_keyboard_manager_v1* manager = nullptr;
zwlr_virtual_pointer_manager_v1* pointer_manager = nullptr;
constexpr uint32_t screen_width = 1280, screen_height = 800;
constexpr uint32_t left_button = 0x110;  // BTN_LEFT

void on_global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat) {
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    manager = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    pointer_manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  }
}
void on_global_remove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registry_listener = {&on_global, &on_global_remove};

uint32_t now_ms() {
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The key giving `sym` at any level of the first layout.
xkb_keycode_t key_for(xkb_keymap* keymap, xkb_keysym_t sym) {
  for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap);
       ++code) {
    for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(keymap, code, 0);
         ++level) {
      const xkb_keysym_t* syms = nullptr;
      const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &syms);
      for (int i = 0; i < count; ++i) {
        if (syms[i] == sym) return code;
      }
    }
  }
  return 0;
}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "wayland_keys: no compositor\n");
    return 1;
  }
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, nullptr);
  wl_display_roundtrip(display);
  if (!seat || !manager) {
    std::fprintf(stderr, "wayland_keys: no seat or no virtual keyboard\n");
    return 1;
  }
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  const std::size_t size = std::strlen(text) + 1;
  const int fd = memfd_create("wayland-keys-keymap", MFD_CLOEXEC);
  if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) return 1;
  zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
  zwp_virtual_keyboard_v1_keymap(keyboard, 1, fd, static_cast<uint32_t>(size));
  close(fd);
  wl_display_roundtrip(display);
  xkb_state* state = xkb_state_new(keymap);
  std::cout << "ready" << std::endl;

  zwlr_virtual_pointer_v1* pointer =
      pointer_manager
          ? zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointer_manager, seat)
          : nullptr;
  std::string verb, name;
  while (std::cin >> verb >> name) {
    if (verb == "click") {
      uint32_t y = 0;
      std::cin >> y;
      if (!pointer) {
        std::cout << "error no virtual pointer" << std::endl;
        continue;
      }
      const uint32_t x = static_cast<uint32_t>(std::stoul(name));
      zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), x, y, screen_width, screen_height);
      zwlr_virtual_pointer_v1_frame(pointer);
      zwlr_virtual_pointer_v1_button(pointer, now_ms(), left_button, 1);
      zwlr_virtual_pointer_v1_frame(pointer);
      zwlr_virtual_pointer_v1_button(pointer, now_ms(), left_button, 0);
      zwlr_virtual_pointer_v1_frame(pointer);
      std::cout << (wl_display_roundtrip(display) < 0 ? "error the compositor went away" : "ok")
                << std::endl;
      continue;
    }
    const xkb_keysym_t sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    const xkb_keycode_t code = sym == XKB_KEY_NoSymbol ? 0 : key_for(keymap, sym);
    if (!code || (verb != "down" && verb != "up")) {
      std::cout << "error " << verb << " " << name << std::endl;
      continue;
    }
    const bool down = verb == "down";
    zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code - 8, down ? 1 : 0);
    xkb_state_update_key(state, code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    zwp_virtual_keyboard_v1_modifiers(
        keyboard, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
    if (wl_display_roundtrip(display) < 0) {
      std::cout << "error the compositor went away" << std::endl;
      return 1;
    }
    std::cout << "ok" << std::endl;
  }
  zwp_virtual_keyboard_v1_destroy(keyboard);
  wl_display_roundtrip(display);
  return 0;
}

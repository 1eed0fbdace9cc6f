// Which virtual key each X keycode stands for in the current layout, and the
// held keys of a keymap read from the server.
#pragma once

#include <array>
#include <bitset>
#include <optional>

#include "platform/keys.hpp"
#include "platform/linux/x11.xlib.hpp"

namespace bv::platform::linux_backend {

using KeyTable = std::array<std::optional<VirtualKey>, 256>;
// Held X keycodes.
using KeycodeSet = std::bitset<256>;

// Each keycode's virtual key, from its first or else its second symbol in
// the first group: the keypad's digits are the second symbols.
KeyTable read_key_table(Display* display);

// The held keycodes as XQueryKeymap writes them: one bit per keycode.
KeycodeSet keycodes_of_keymap(const char (&keymap)[32]);

// The held keys that have a virtual key.
KeySet keys_of(const KeycodeSet& held, const KeyTable& table);

}  // namespace bv::platform::linux_backend

// How X11 key symbols and the program's virtual keys name the same keys.
#pragma once

#include <X11/X.h>

#include <optional>

#include "platform/keys.hpp"

namespace bv::platform::linux_backend {

// The symbol to grab for a key that can be a hotkey's main key.
std::optional<KeySym> keysym_for(VirtualKey key);

// The virtual key a symbol stands for in the held-keys report; nullopt for
// keys the report does not name.
std::optional<VirtualKey> virtual_key_for(KeySym sym);

}  // namespace bv::platform::linux_backend

// A shortcut in the form KDE's global shortcut service (kglobalaccel) takes
// it: one integer per key combination, Qt's key code with Qt's modifier
// bits on top. Pure: no D-Bus here, so the table is tested on its own.
#pragma once

#include <optional>

#include "platform/global_shortcut.hpp"

namespace bv::platform::linux_backend {

namespace qt_modifier {
inline constexpr int shift = 0x02000000;
inline constexpr int control = 0x04000000;
inline constexpr int alt = 0x08000000;
inline constexpr int meta = 0x10000000;
inline constexpr int keypad = 0x20000000;
}  // namespace qt_modifier

// nullopt for a key Qt has no code for, or a shortcut without a key.
std::optional<int> kde_key_code(const Shortcut& shortcut);

}  // namespace bv::platform::linux_backend

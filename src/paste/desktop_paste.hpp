// What the paste queue needs from the desktop: the shell's clipboard and UI
// thread, simulated keys, one short thread per paste.
#pragma once

#include "hotkey/hotkey_hold.hpp"
#include "paste/paste_queue.hpp"
#include "platform/shell.hpp"

namespace bv::paste {

// On the UI thread, once the shell exists. Without simulated keys (no
// XTest, say) pastes still put the text on the clipboard and restore it.
// The keys wait while `hotkey` is held, up to its release limit.
PasteServices desktop_paste_services(platform::Shell& shell, hotkey::HotkeyHold& hotkey);

}  // namespace bv::paste

// What the paste queue needs from the desktop: the shell's clipboard and UI
// thread, simulated keys that suit the focused window, one short thread per
// paste.
#pragma once

#include "paste/paste_keys.hpp"
#include "paste/paste_queue.hpp"
#include "platform/events.hpp"
#include "platform/shell.hpp"

namespace bv::paste {

// On the UI thread, once the shell exists. Without simulated keys (no
// XTest, say) pastes still put the text on the clipboard and restore it.
// The keys follow the focused window's class and `paste_keys`, which must
// outlive the pastes.
PasteServices desktop_paste_services(platform::Shell& shell, platform::EventSink& events,
                                     const PasteKeyChoice& paste_keys);

}  // namespace bv::paste

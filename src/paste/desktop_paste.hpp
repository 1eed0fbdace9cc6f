// What the paste queue needs from the desktop: the shell's clipboard and UI
// thread, simulated keys, one short thread per paste.
#pragma once

#include "paste/paste_queue.hpp"
#include "platform/events.hpp"
#include "platform/shell.hpp"

namespace bv::paste {

// On the UI thread, once the shell exists. Without simulated keys (no
// XTest, say) pastes still put the text on the clipboard and restore it.
PasteServices desktop_paste_services(platform::Shell& shell, platform::EventSink& events);

}  // namespace bv::paste

// The paste queue wired to the desktop: the shell's clipboard and UI
// thread, simulated keys, one short thread per paste.
#pragma once

#include <memory>

#include "paste/paste_queue.hpp"
#include "platform/shell.hpp"

namespace bv::paste {

// On the UI thread, once the shell exists. Without simulated keys (no
// XTest, say) pastes still put the text on the clipboard and restore it.
std::unique_ptr<PasteQueue> create_desktop_paste_queue(platform::Shell& shell);

}  // namespace bv::paste

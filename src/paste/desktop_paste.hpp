// What the paste queue needs from the desktop: the shell's clipboard and UI
// thread, simulated keys that suit the focused window, one short thread per
// paste.
#pragma once

#include <functional>

#include "paste/paste_keys.hpp"
#include "paste/paste_queue.hpp"
#include "platform/events.hpp"
#include "platform/shell.hpp"

namespace bv::paste {

// On the UI thread, once the shell exists. Without simulated keys (no
// XTest, say) pastes still put the text on the clipboard and restore it.
// The keys follow the focused window's class and `paste_keys`, which must
// outlive the pastes. Before its keys, each paste calls
// `wait_for_hotkey_release` (see PasteServices::wait_until_keys_reach_target).
PasteServices desktop_paste_services(platform::Shell& shell, platform::EventSink& events,
                                     const PasteKeyChoice& paste_keys,
                                     std::function<void()> wait_for_hotkey_release);

}  // namespace bv::paste

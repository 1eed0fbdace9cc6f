// What the paste queue needs from the desktop: the shell's clipboard and UI
// thread, simulated keys that suit the focused window, one short thread per
// paste.
#pragma once

#include <functional>
#include <memory>

#include "paste/paste_keys.hpp"
#include "paste/paste_queue.hpp"
#include "platform/clipboard.hpp"
#include "platform/desktop_session.hpp"
#include "platform/events.hpp"
#include "platform/shell.hpp"

namespace bv::paste {

// Where the pastes go: the shell's UI thread and primary selection, the
// clipboard the run uses (the shell's or the session's own), the keys
// (nullptr: none could be made, and every paste leaves its text on the
// clipboard).
struct PasteDesktop {
  platform::Shell& shell;
  platform::Clipboard& clipboard;
  std::shared_ptr<platform::KeyInjector> keys;
};

// The path's keys; when they cannot be made (the compositor refuses its
// virtual keyboard, XTest is missing), the path becomes the clipboard alone,
// so that what the settings page says is what pastes do.
std::shared_ptr<platform::KeyInjector> make_paste_keys(platform::PastePath& path);

// On the UI thread, once the shell exists. Without simulated keys (no
// XTest, a desktop that offers none) pastes leave the text on the clipboard
// and say so with "paste:copied-only".
// The keys follow the focused window's class and `paste_keys`, which must
// outlive the pastes. Before its keys, each paste calls
// `wait_for_hotkey_release` (see PasteServices::wait_until_keys_reach_target).
PasteServices desktop_paste_services(PasteDesktop desktop, platform::EventSink& events,
                                     const PasteKeyChoice& paste_keys,
                                     std::function<void()> wait_for_hotkey_release);

}  // namespace bv::paste

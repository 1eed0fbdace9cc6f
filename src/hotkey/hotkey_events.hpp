// "hotkey:down" and "hotkey:up" to every page. The pill window is shown
// before "hotkey:down" goes out, so the page that records finds its window
// already on screen.
#pragma once

#include "hotkey/modifier_watch.hpp"
#include "platform/shell.hpp"

namespace bv::hotkey {

// Callable from any thread. Both edges pass through the UI thread in the
// order they were reported, so an "up" never overtakes its "down".
void report_hotkey(platform::Shell& shell, HotkeyEdge edge);

}  // namespace bv::hotkey

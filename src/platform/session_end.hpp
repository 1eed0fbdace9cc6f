// The system asking the program to end: the desktop session closing, a
// service manager stopping it, Ctrl+C in a terminal. The program then ends
// the way an update ends it, with the recording finished and the pages'
// changes written, rather than being cut off.
#pragma once

#include <functional>

namespace bv::platform {

// From now on the request calls `handler` on the UI thread (once per
// request) instead of ending the process. Call once, before the event loop
// runs.
void watch_for_session_end(std::function<void()> handler);

}  // namespace bv::platform

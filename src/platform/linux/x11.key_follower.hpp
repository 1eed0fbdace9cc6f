// The keyboard followed through XInput2 raw key events on a connection of
// its own: the server tells us of each key going down or up, whichever
// window has the focus and whatever grabs are active, so nothing is polled
// and an idle keyboard costs no wake-up at all.
#pragma once

#include <memory>

#include "platform/key_state.hpp"

namespace bv::platform::linux_backend {

// Nothing when there is no display or the server lacks XInput 2.1, which
// delivers raw events during grabs.
std::unique_ptr<KeyFollower> open_key_follower();

}  // namespace bv::platform::linux_backend

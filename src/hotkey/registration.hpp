// Which one combination is active: a main-key combination held by the
// desktop's shortcut service, or a modifier-only target for the polling
// thread. Every registration passes through "none active" first, so a
// failed one leaves none.
#pragma once

#include <string_view>

#include "base/result.hpp"
#include "hotkey/modifier_watch.hpp"
#include "platform/global_shortcut.hpp"

namespace bv::hotkey {

// Registered once at start-up, before the page registers the user's choice.
inline constexpr platform::Shortcut default_shortcut{{.ctrl = true, .shift = true},
                                                     platform::vk::space};

Status register_hotkey(platform::GlobalShortcuts& shortcuts, ModifierTarget& target,
                       std::string_view combo);
Status unregister_hotkey(platform::GlobalShortcuts& shortcuts, ModifierTarget& target,
                         std::string_view combo);

}  // namespace bv::hotkey

// The names of the session and of its paths as the settings page receives
// them; the page turns each into its label through the message tables
// ("paths.shortcut.command-line" and so on). The names are kebab-case and
// stable: the page's tables are keyed by them.
#pragma once

#include <string_view>

#include "desktop/path_choice.hpp"

namespace bv::desktop {

std::string_view name_of(SessionKind kind);
std::string_view name_of(CompositorFamily family);
std::string_view name_of(platform::ShortcutPath path);
std::string_view name_of(platform::PastePath path);
std::string_view name_of(platform::ClipboardPath path);

}  // namespace bv::desktop

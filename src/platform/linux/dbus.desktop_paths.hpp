// The desktop's own services a Wayland session reaches over the session
// bus: KDE's global shortcuts and the RemoteDesktop portal's keyboard.
#pragma once

#include <memory>

#include "base/result.hpp"
#include "platform/global_shortcut.hpp"
#include "platform/key_injector.hpp"

namespace bv::platform::linux_backend {

// kglobalaccel: press and release of one combination, whichever program
// has the focus, without asking the user. UI thread; the handler runs there.
Result<std::unique_ptr<GlobalShortcuts>> create_kde_global_shortcuts();

// The paste keys through the RemoteDesktop portal: one portal session for
// the whole run, opened at once in the background, since the desktop may
// ask the user to allow it (GNOME does, once per session) and that must
// not happen in the middle of a paste.
Result<std::unique_ptr<KeyInjector>> create_remote_desktop_keys();

}  // namespace bv::platform::linux_backend

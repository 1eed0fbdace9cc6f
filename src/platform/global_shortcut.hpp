// The desktop's system-wide shortcut service: a key combination that
// reaches this program whichever application has the focus, reported on
// press and on release.
#pragma once

#include <functional>
#include <memory>

#include "base/result.hpp"
#include "platform/keys.hpp"

namespace bv::platform {

struct Shortcut {
  Modifiers modifiers;
  VirtualKey key = 0;
  friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

enum class ShortcutState { pressed, released };

// Used on the UI thread only. The handler may run on any thread: the UI
// thread on Linux, the backend's own hotkey thread on Windows; it must hand
// its work on rather than wait.
class GlobalShortcuts {
 public:
  virtual ~GlobalShortcuts() = default;

  // Fails with a readable reason when the desktop refuses the combination,
  // for example because another program holds it; nothing stays registered
  // for it then.
  virtual Status register_shortcut(const Shortcut& shortcut) = 0;
  // Fails when the combination is not registered.
  virtual Status unregister_shortcut(const Shortcut& shortcut) = 0;
  virtual void unregister_all() = 0;

  // One call per press and one per release of any registered combination;
  // a key that auto-repeats while held is still one press.
  virtual void set_handler(std::function<void(ShortcutState)> handler) = 0;
};

// Needs the shell to exist: it shares the shell's display connection and
// event loop.
std::unique_ptr<GlobalShortcuts> create_global_shortcuts();

}  // namespace bv::platform

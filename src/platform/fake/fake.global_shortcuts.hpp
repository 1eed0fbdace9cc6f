// A shortcut service in memory: what is registered, what it was asked, and
// a way to make it refuse as if another program held the combination.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/global_shortcut.hpp"

namespace bv::platform::fake {

class FakeGlobalShortcuts final : public GlobalShortcuts {
 public:
  Status register_shortcut(const Shortcut& shortcut) override;
  Status unregister_shortcut(const Shortcut& shortcut) override;
  void unregister_all() override;
  void set_handler(std::function<void(ShortcutState)> handler) override;

  // Set-up: the message register_shortcut fails with.
  std::optional<std::string> refuse;

  std::vector<Shortcut> registered;
  // "register", "unregister", "unregister_all", in order.
  std::vector<std::string> calls;
  std::function<void(ShortcutState)> handler;
};

}  // namespace bv::platform::fake

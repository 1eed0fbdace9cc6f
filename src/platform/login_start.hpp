// Starting the program when the user logs in: the desktop's own list of
// programs to start (an autostart entry, a per-user Run key).
#pragma once

#include <string>
#include <vector>

#include "base/result.hpp"

namespace bv::platform {

struct LoginStartEntry {
  std::string id;       // the application identifier: names the entry
  std::string name;     // the product name, as the desktop lists it
  std::string comment;  // one line on what the program does
  std::string icon;     // the icon's name in the desktop's icon theme
  // Given to this very executable when it is started at login.
  std::vector<std::string> arguments;
};

// Adds or replaces the entry that starts this executable at login.
Status enable_login_start(const LoginStartEntry& entry);
// Removes it; no entry is no failure.
Status disable_login_start(const LoginStartEntry& entry);
// Whether the entry is there.
bool login_start_enabled(const LoginStartEntry& entry);

}  // namespace bv::platform

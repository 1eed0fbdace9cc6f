// What the updater tells the installer it starts: install without asking,
// wait for this program (process wait_pid) to end before replacing its
// files, and start the new version afterwards. Each system's installer
// has its own syntax for that.
#pragma once

#include <string>
#include <vector>

#include "platform/system.hpp"

namespace bv::update {

std::vector<std::string> installer_arguments(platform::InstallerKind kind, long wait_pid);

}  // namespace bv::update

// Hands a verified installer to the system: written into a new folder only
// this user may enter, made executable, and started detached, silent and
// told to relaunch (installer_arguments.hpp), so that it brings the new
// version up once it is in place. It is told this process's id and waits
// for it to end before it replaces the installed files.
#pragma once

#include <string_view>

#include "base/result.hpp"

namespace bv::update {

Status start_installer(std::string_view installer);

}  // namespace bv::update

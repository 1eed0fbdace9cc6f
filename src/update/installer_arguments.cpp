#include "update/installer_arguments.hpp"

namespace bv::update {

std::vector<std::string> installer_arguments(platform::InstallerKind kind, long wait_pid) {
  const std::string pid = std::to_string(wait_pid);
  switch (kind) {
    case platform::InstallerKind::nsis:
      // /S is NSIS's own silent switch; it reads only what begins with "/".
      return {"/S", "/relaunch", "/wait-pid=" + pid};
    case platform::InstallerKind::self_extracting_script:
      break;
  }
  // The .run script never asks anything, so it has no silent switch.
  return {"--relaunch", "--wait-pid", pid};
}

}  // namespace bv::update

// The program's install_update path without its windows: asks the release
// host (BORVANTA_VOICE_UPDATE_ENDPOINT, on loopback) for a newer version,
// downloads and verifies its installer, starts it through the system's
// installer step and ends with code 0, as the program does. Prints
// "installer started", "no update" (code 3) or the failure (code 1).
#include <cstdio>
#include <string>

#include "appinfo/identity.hpp"
#include "update/installer_start.hpp"
#include "update/update_service.hpp"

namespace {

class NoEvents final : public bv::platform::EventSink {
 public:
  void emit(std::string_view, const bv::Json&) override {}
};

}  // namespace

int main() {
  NoEvents events;
  bool ended = false;
  bv::update::UpdateService updates({}, std::string(bv::identity::version),
                                    {.events = events,
                                     .recording = [] { return false; },
                                     .start_installer = &bv::update::start_installer,
                                     .end_program = [&ended] { ended = true; }});
  auto outcome = updates.install_update();
  if (!outcome) {
    std::fprintf(stderr, "install_update failed: %s\n", outcome.message().c_str());
    return 1;
  }
  if (*outcome == bv::update::InstallOutcome::no_update) {
    std::puts("no update");
    return 3;
  }
  std::puts(ended ? "installer started" : "installer started, but the program was not ended");
  return ended ? 0 : 1;
}

// The two update commands: `check_for_update` answers from a 20-minute
// cache or asks the release host; `install_update` downloads, verifies and
// starts the installer, then has the program end so that the installer can
// replace it.
#pragma once

#include <atomic>
#include <functional>
#include <string>

#include "base/result.hpp"
#include "platform/events.hpp"
#include "update/update_cache.hpp"
#include "update/update_info.hpp"
#include "update/updater_config.hpp"

namespace bv::update {

inline constexpr std::string_view install_running = "an update is already being installed";
inline constexpr std::string_view dictation_running = "finish the dictation first";

struct UpdateHooks {
  platform::EventSink& events;
  // True while a recording is being made.
  std::function<bool()> recording;
  // Starts the verified installer (installer_start.hpp in the program).
  std::function<Status(std::string_view installer)> start_installer;
  // Lets the pages save what they hold and ends the program with code 0;
  // may return before the program has ended.
  std::function<void()> end_program;
  ClockSource clock = &MonotonicClock::now;
};

enum class InstallOutcome { no_update, installer_started };

class UpdateService {
 public:
  UpdateService(UpdaterConfig config, std::string current_version, UpdateHooks hooks)
      : config_(std::move(config)),
        current_version_(std::move(current_version)),
        hooks_(std::move(hooks)) {}

  Result<CheckOutcome> check_for_update();
  Result<InstallOutcome> install_update();

 private:
  Result<InstallOutcome> download_and_install();

  UpdaterConfig config_;
  std::string current_version_;
  UpdateHooks hooks_;
  UpdateCheckCache cache_;
  std::atomic<bool> installing_{false};
};

}  // namespace bv::update

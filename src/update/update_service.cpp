#include "update/update_service.hpp"

#include "update/updater.hpp"

namespace bv::update {

Result<CheckOutcome> UpdateService::check_for_update() {
  if (auto cached = cache_.fresh(hooks_.clock())) return *cached;
  // Two checks at once may both ask the host; the later answer is kept.
  auto updater = Updater::build(config_, current_version_);
  if (!updater) return updater.error();
  auto release = updater->check();
  if (!release) return release.error();
  CheckOutcome outcome;
  if (*release) outcome = UpdateInfo{(*release)->version, current_version_, (*release)->notes};
  cache_.store(hooks_.clock(), outcome);
  return outcome;
}

Result<InstallOutcome> UpdateService::install_update() {
  if (installing_.exchange(true)) return error(std::string(install_running));
  auto outcome = download_and_install();
  // Once the installer runs the program is ending: no second one starts.
  if (!outcome || *outcome != InstallOutcome::installer_started) installing_ = false;
  return outcome;
}

Result<InstallOutcome> UpdateService::download_and_install() {
  if (hooks_.recording()) return error(std::string(dictation_running));
  auto updater = Updater::build(config_, current_version_);
  if (!updater) return updater.error();
  auto release = updater->check();
  if (!release) return release.error();
  if (!*release) return InstallOutcome::no_update;
  auto installer = updater->download_and_verify(**release, hooks_.events);
  if (!installer) return installer.error();
  // The download may have taken long enough for a dictation to begin.
  if (hooks_.recording()) return error(std::string(dictation_running));
  if (auto started = hooks_.start_installer(*installer); !started) return started.error();
  hooks_.end_program();
  return InstallOutcome::installer_started;
}

}  // namespace bv::update

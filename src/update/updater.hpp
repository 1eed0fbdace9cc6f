// Fetches the release manifest, downloads the installer it names and checks
// the installer's signature, all in memory: nothing reaches the disk before
// the signature has been verified.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/events.hpp"
#include "update/manifest.hpp"
#include "update/minisign.hpp"
#include "update/updater_config.hpp"

namespace bv::update {

inline constexpr std::string_view not_configured = "updates are not configured in this build";
// The installer is held whole in memory until it is verified.
inline constexpr std::uint64_t largest_installer = 512ull << 20;

class Updater {
 public:
  // The built-in settings, or the loopback test ones the environment names
  // (BORVANTA_VOICE_UPDATE_ENDPOINT with BORVANTA_VOICE_UPDATE_PUBKEY).
  static Result<Updater> build(const UpdaterConfig& config, std::string current_version);

  // The newer release, or nullopt when the running version is the latest.
  Result<std::optional<Release>> check() const;

  // The installer's bytes, verified against the release's signature.
  // "update:progress" follows every chunk, "update:installing" the last one.
  Result<std::string> download_and_verify(const Release& release,
                                          platform::EventSink& events) const;

  const std::string& current_version() const { return current_version_; }

 private:
  Updater(std::string endpoint, PublicKey key, bool loopback, std::string current_version)
      : endpoint_(std::move(endpoint)),
        key_(key),
        loopback_(loopback),
        current_version_(std::move(current_version)) {}

  Result<std::string> download(const std::string& url, platform::EventSink& events) const;

  std::string endpoint_;
  PublicKey key_;
  bool loopback_;  // a test host: plain http is allowed for the installer too
  std::string current_version_;
};

}  // namespace bv::update

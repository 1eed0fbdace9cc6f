// Sends one finished recording to a cloud speech service and returns the
// recognised text (possibly empty), or one message that starts with the
// provider's label and says what went wrong.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "base/result.hpp"
#include "stt/providers.hpp"

namespace bv::stt {

struct TranscribeRequest {
  std::string provider_id;
  std::string audio_path;
  std::string api_key;
  std::optional<std::string> base_url;
  std::string model;
  std::optional<std::string> language;
};

struct RemoteSettings {
  DefaultRoots roots;
  // Between AssemblyAI's status polls; tests shorten it.
  std::chrono::milliseconds poll_interval{1500};
};

// The example the "custom" provider's message ends with.
inline constexpr std::string_view custom_base_url_example = "http://localhost:8000/v1";

Result<std::string> transcribe_remote(const TranscribeRequest& request,
                                      const RemoteSettings& settings);

// Loads the HTTP client and its TLS library, once: a few tens of
// milliseconds the first request after start would otherwise wait for.
// A failure is left for that request to report.
void load_client_ahead();

}  // namespace bv::stt

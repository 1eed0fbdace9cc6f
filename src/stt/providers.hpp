// The speech services we know, by the exact id the pages use, and where
// each one is reached unless the user names another address.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace bv::stt {

enum class Protocol { openai_compatible, deepgram, openrouter, assemblyai };

// What a user's base URL does for transcription.
enum class BaseUrlUse { replaces_default, required, ignored };

struct Provider {
  std::string_view id;
  std::string_view label;  // begins every message about the provider
  Protocol protocol;
  BaseUrlUse base_url;
};

// nullptr for an id we do not know (matched exactly).
const Provider* find_provider(std::string_view id);

// Default API roots (with their paths) by provider id; "custom" has none.
using DefaultRoots = std::map<std::string, std::string, std::less<>>;
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string&)>;

// The built-in https roots, each replaced by its BORVANTA_VOICE_*_ROOT
// variable when that names a loopback address.
DefaultRoots default_roots(const EnvironmentLookup& environment);
DefaultRoots default_roots_from_environment();

// The root with every trailing "/" removed, ready for a path.
std::string without_trailing_slashes(std::string_view root);

// A root the user gave, ready for a path. The pages fill a new entry's base
// URL with the service's built-in address; that address goes wherever the
// built-in one is configured to go, so a loopback override reaches it too.
std::string user_root(std::string_view provider_id, std::string_view base_url,
                      const DefaultRoots& roots);

}  // namespace bv::stt

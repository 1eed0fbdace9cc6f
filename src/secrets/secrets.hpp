// API keys in the desktop's credential store, one credential per key. The
// naming and the length limits are those of the Windows Credential Manager,
// kept on every platform so that a key saved on one behaves alike on all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/credential_store.hpp"

namespace bv::secrets {

// The credential for `key` and `value`, or the limit message of the first
// field that is too long. Nothing is stored.
Result<platform::Credential> credential_for(std::string_view key, std::string_view value);

Status save(platform::CredentialStore& store, std::string_view key, std::string_view value);
// nullopt when no secret was saved for the key.
Result<std::optional<std::string>> get(platform::CredentialStore& store, std::string_view key);
Status remove(platform::CredentialStore& store, std::string_view key);

}  // namespace bv::secrets

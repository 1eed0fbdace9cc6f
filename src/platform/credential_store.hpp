// The desktop's credential store: the Secret Service on Linux, the
// Credential Manager on Windows. The secrets logic names and checks each
// credential before any call reaches a backend.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/result.hpp"

namespace bv::platform {

struct CredentialId {
  std::string service;
  std::string user;
  std::string target;
};

struct Credential {
  CredentialId id;
  std::string comment;  // shown by the store's own tools; nothing reads it back
  std::string secret;   // UTF-8 text
};

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;

  // Replaces any credential with the same id.
  virtual Status write(const Credential& credential) = 0;
  // The stored bytes, or nullopt when no credential has this id. A store
  // that cannot tell (locked, unreachable) fails instead.
  virtual Result<std::optional<std::string>> read(const CredentialId& id) = 0;
  // Succeeds also when no credential had this id.
  virtual Status remove(const CredentialId& id) = 0;
};

// The backend's store; it reaches the system's service only when used.
std::unique_ptr<CredentialStore> create_credential_store();

// The two forms every backend reports its failures in.
inline Error no_storage_access(const std::string& reason) {
  return error("Couldn't access platform secure storage: " + reason);
}
inline Error storage_failure(const std::string& reason) {
  return error("Platform secure storage failure: " + reason);
}

}  // namespace bv::platform

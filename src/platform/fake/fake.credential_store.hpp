// A credential store in memory that records what it was asked to do, for
// tests that need no D-Bus. Any operation can be made to fail.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/credential_store.hpp"

namespace bv::platform::fake {

class FakeCredentialStore final : public CredentialStore {
 public:
  Status write(const Credential& credential) override;
  Result<std::optional<std::string>> read(const CredentialId& id) override;
  Status remove(const CredentialId& id) override;

  // Set-up: operation name ("write", "read", "remove") -> message.
  std::map<std::string, std::string> failures;
  // Set-up: runs at the start of every operation, given its name, on the
  // caller's thread: a store that is slow or hangs.
  std::function<void(const std::string& op)> while_calling;

  // What happened, in order: "write {target} user={user} comment={comment}",
  // "read {target}", "remove {target}". Secrets never appear here.
  std::vector<std::string> calls;
  // The stored credentials by target.
  std::map<std::string, Credential> stored;
};

}  // namespace bv::platform::fake

// The Credential Manager: one generic credential per secret, its blob the
// secret's UTF-16 code units. The secrets logic has named the credential and
// checked its lengths against the manager's limits before it gets here.
#include "platform/windows/win32.windows.hpp"
// After <windows.h>, which it needs.
#include <wincred.h>

#include <cstring>
#include <memory>

#include "platform/credential_store.hpp"
#include "platform/windows/win32.text.hpp"

namespace bv::platform {

namespace {

using windows_backend::narrow_exact;
using windows_backend::wide;

constexpr const char* undecodable = "Password cannot be UTF-8 encoded";

// The manager's errors by the names its documentation gives them; a logon
// session without a credential store means the store cannot be reached.
Error failure_of(DWORD code) {
  switch (code) {
    case ERROR_NO_SUCH_LOGON_SESSION:
      return no_storage_access("Windows ERROR_NO_SUCH_LOGON_SESSION");
    case ERROR_BAD_USERNAME:
      return storage_failure("Windows ERROR_BAD_USERNAME");
    case ERROR_INVALID_FLAGS:
      return storage_failure("Windows ERROR_INVALID_FLAGS");
    case ERROR_INVALID_PARAMETER:
      return storage_failure("Windows ERROR_INVALID_PARAMETER");
    default:
      return storage_failure("Windows error code " + std::to_string(code));
  }
}

struct CredFreer {
  void operator()(CREDENTIALW* c) const { ::CredFree(c); }
};

Result<std::string> decoded_blob(const CREDENTIALW& c) {
  if (c.CredentialBlobSize == 0) return std::string();
  if (c.CredentialBlobSize % 2 != 0) return error(undecodable);
  std::wstring units(c.CredentialBlobSize / 2, L'\0');
  std::memcpy(units.data(), c.CredentialBlob, c.CredentialBlobSize);
  auto text = narrow_exact(units);
  if (!text) return error(undecodable);
  return std::move(*text);
}

class CredentialManagerStore final : public CredentialStore {
 public:
  Status write(const Credential& credential) override {
    std::wstring target = wide(credential.id.target);
    std::wstring user = wide(credential.id.user);
    std::wstring comment = wide(credential.comment);
    std::wstring secret = wide(credential.secret);
    CREDENTIALW c{};
    c.Type = CRED_TYPE_GENERIC;
    c.TargetName = target.data();
    c.UserName = user.data();
    c.Comment = comment.data();
    c.CredentialBlobSize = static_cast<DWORD>(secret.size() * sizeof(wchar_t));
    c.CredentialBlob = secret.empty() ? nullptr : reinterpret_cast<LPBYTE>(secret.data());
    c.Persist = CRED_PERSIST_ENTERPRISE;
    const BOOL written = ::CredWriteW(&c, 0);
    // The copy of the secret goes before anything else happens.
    ::SecureZeroMemory(secret.data(), secret.size() * sizeof(wchar_t));
    if (written) return {};
    const DWORD code = ::GetLastError();
    if (code == ERROR_NOT_FOUND) return error("No matching entry found in secure storage");
    return failure_of(code);
  }

  Result<std::optional<std::string>> read(const CredentialId& id) override {
    CREDENTIALW* found = nullptr;
    if (!::CredReadW(wide(id.target).c_str(), CRED_TYPE_GENERIC, 0, &found)) {
      const DWORD code = ::GetLastError();
      if (code == ERROR_NOT_FOUND) return std::optional<std::string>();
      return failure_of(code);
    }
    std::unique_ptr<CREDENTIALW, CredFreer> owned(found);
    auto text = decoded_blob(*found);
    if (!text) return text.error();
    return std::optional<std::string>(std::move(*text));
  }

  Status remove(const CredentialId& id) override {
    if (::CredDeleteW(wide(id.target).c_str(), CRED_TYPE_GENERIC, 0)) return {};
    const DWORD code = ::GetLastError();
    if (code == ERROR_NOT_FOUND) return {};
    return failure_of(code);
  }
};

}  // namespace

std::unique_ptr<CredentialStore> create_credential_store() {
  return std::make_unique<CredentialManagerStore>();
}

}  // namespace bv::platform

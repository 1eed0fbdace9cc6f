// Checks a provider entry without recording anything: whether the key is
// accepted, and how much prepaid credit or spend limit is left.
#pragma once

#include <optional>
#include <string>

#include "base/result.hpp"
#include "stt/providers.hpp"

namespace bv::stt {

struct ProviderCheck {
  std::string provider_id;
  std::string api_key;                  // tested for blankness, sent as given
  std::optional<std::string> base_url;  // replaces the default root when passed
};

struct ConnectionTest {
  bool ok = false;
  std::optional<std::string> error;
};

struct Balance {
  bool supported = true;
  std::optional<double> raw;  // what is left
  std::optional<double> max;  // what `raw` is a part of
  std::optional<std::string> unit;
  std::optional<std::string> error;
};

// Fails only when the client cannot be built or the request not sent; a key
// the service refuses is an answer, {ok: false, error}.
Result<ConnectionTest> test_provider_connection(const ProviderCheck& check,
                                                const DefaultRoots& roots);

// Deepgram and OpenRouter only. Fails only when the client cannot be built,
// a request cannot be sent or a 2xx reply is not JSON (OpenRouter's credits
// request excepted: its failures fall through to the key request).
Result<Balance> fetch_provider_balance(const ProviderCheck& check, const DefaultRoots& roots);

// The root of a check: the passed base URL as given, else the default
// root, without trailing "/". Empty optional: the provider has no default.
std::optional<std::string> check_root(const ProviderCheck& check, const DefaultRoots& roots);

}  // namespace bv::stt

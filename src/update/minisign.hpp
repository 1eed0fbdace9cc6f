// minisign public keys and signatures, and their verification with
// libsodium. minisign ships only as a command-line program, so the two text
// formats are read here; the cryptography is libsodium's.
//
// A signature is verified whole: the file's signature (Ed25519 over the
// BLAKE2b-512 digest of the file for "ED", over the file itself for the
// legacy "Ed"), then the global signature over the file's signature and
// the trusted comment, so that the comment cannot be altered either.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace bv::update {

inline constexpr std::string_view signature_mismatch = "The signature verification failed";

using KeyId = std::array<std::uint8_t, 8>;

struct PublicKey {
  KeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

enum class SignatureAlgorithm { prehashed, legacy };

struct Signature {
  SignatureAlgorithm algorithm = SignatureAlgorithm::prehashed;
  KeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;  // the text after "trusted comment: "
  std::array<std::uint8_t, 64> global_signature{};
};

// The key as built into the program: the Base64 text of a whole minisign
// ".pub" file (152 characters). The key line alone is accepted too.
Result<PublicKey> parse_public_key(std::string_view text);

// A whole minisign signature file, or the Base64 text of one.
Result<Signature> parse_signature(std::string_view text);

// Fails with `signature_mismatch` unless `message` was signed by `key`.
Status verify_signature(const PublicKey& key, const Signature& signature, std::string_view message);

}  // namespace bv::update

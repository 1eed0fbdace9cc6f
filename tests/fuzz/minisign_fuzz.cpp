// libFuzzer target: any bytes as a minisign public key and as a signature
// file; a signature that reads is verified against a fixed key and file,
// and must never verify it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "update/minisign.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bv::update;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)parse_public_key(text);
  // The key of tests/fixtures/minisign/a.pub; no input holds its signature
  // of this message.
  static const auto key =
      parse_public_key("RWQ6Zvp66kDESsNfnhrmaAJXoLXsc+lN0Kww7YjNkEb+2EiXGHH81Hmv");
  if (auto signature = parse_signature(text); signature && key) {
    if (verify_signature(*key, *signature, "a message nobody signed")) __builtin_trap();
  }
  return 0;
}

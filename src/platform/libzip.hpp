// libzip, for unpacking a whisper.cpp release. Where it is loaded on first use
// (Linux, where no release is pinned and an archive is rarely if ever
// unpacked: with the crypto library it needs it is about 1.5 MiB), this
// loads it; the error says why it could not.
#pragma once

#include "base/result.hpp"

namespace bv::platform {

Status ensure_zip_loaded();

}  // namespace bv::platform

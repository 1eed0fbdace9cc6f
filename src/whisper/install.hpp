// Installing the pinned whisper.cpp release into our own install folder:
// downloaded into memory, checked against its SHA-256 digest, then unpacked.
#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "platform/events.hpp"
#include "whisper/release.hpp"

namespace bv::whisper {

// 64 lower-case hex digits.
std::string sha256_hex(std::string_view bytes);

// Returns the path discovery finds afterwards.
Result<std::string> install_whisper(platform::EventSink& events);

}  // namespace bv::whisper

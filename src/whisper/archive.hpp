// Unpacking a release archive held in memory: every file lands directly in
// the install folder under the last component of its name, so no entry can
// point anywhere else.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "base/result.hpp"
#include "whisper/release.hpp"

namespace bv::whisper {

// The part after the last "/" or "\".
std::string_view last_name_component(std::string_view entry_name);

// Unpacks the executable and the libraries; fails when the archive holds no
// executable (files unpacked so far stay).
Status unpack_release(std::string_view zip_bytes, const std::filesystem::path& install_dir,
                      const PlatformNames& names);

}  // namespace bv::whisper

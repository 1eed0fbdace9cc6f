// Recordings cut off by a crash keep their samples but not their sizes: the
// header is written with both sizes 0 and they are only filled in when the
// recording ends. The sizes follow from the file's length, so they can be
// put right afterwards.
#pragma once

#include <filesystem>

#include "base/result.hpp"

namespace bv::audio {

// Writes the RIFF and data sizes of a recording in this program's layout
// from the file's length when they disagree with it. Answers whether the
// file was changed; a file in another layout is left as it is.
Result<bool> repair_wav_sizes(const std::filesystem::path& file);

// Repairs every ".wav" file directly in `folder`; nothing is deleted and a
// file that cannot be repaired is left as it is.
void repair_wav_files_in(const std::filesystem::path& folder);

}  // namespace bv::audio

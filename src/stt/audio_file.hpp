// Opens a finished recording before any request is made, so that a
// recording that failed never costs a round trip to the service. The file
// is sent from where it stands, never held whole.
#pragma once

#include <string>
#include <string_view>

#include "base/result.hpp"
#include "http/client.hpp"

namespace bv::stt {

// Fails with "{label}: no audio file path was provided …" for a blank path,
// "audio file is not a regular file: {path}" for a pipe, device or folder,
// "{label}: could not read audio file '{path}': {error}" and
// "{label}: audio file '{path}' is empty (0 bytes) — …".
Result<http::FileBytes> open_audio_file(std::string_view label, const std::string& audio_path);

// The name the file is uploaded under: the path's last component, or
// "audio.wav" when it has none or it is not valid UTF-8.
std::string upload_file_name(const std::string& audio_path);

}  // namespace bv::stt

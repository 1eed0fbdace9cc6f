// AssemblyAI works in three steps: upload the audio, create a transcript
// of the upload, then poll until the transcript is done.
#pragma once

#include <chrono>
#include <string>

#include "base/result.hpp"
#include "stt/requests.hpp"

namespace bv::stt {

inline constexpr int assemblyai_most_polls = 120;

Result<std::string> assemblyai_transcribe(const Transcription& t, http::FileBytes audio,
                                          std::chrono::milliseconds poll_interval);

}  // namespace bv::stt

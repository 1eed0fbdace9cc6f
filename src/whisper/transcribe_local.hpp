// Running whisper-cli on a recording on this machine, forwarding its output
// line by line as "transcription:progress" events.
#pragma once

#include <string>

#include "base/result.hpp"
#include "platform/events.hpp"
#include "whisper/transcript.hpp"

namespace bv::whisper {

struct LocalRequest {
  std::string audio_path;
  std::string model_path;
  std::string language;
};

Result<Transcript> transcribe_local(const LocalRequest& request, platform::EventSink& events);

}  // namespace bv::whisper

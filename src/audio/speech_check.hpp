// Before a take is sent: does it hold speech, and which file carries it.
// With trimming asked for, the silence beyond a quarter of a second before
// and after the speech is left out of a copy made for sending; the
// recording itself stays whole.
#pragma once

#include <filesystem>
#include <string>

namespace bv::audio {

struct SpeechCheck {
  bool has_speech = true;
  // The recording, or its trimmed copy.
  std::string send_path;
};

// A file this cannot judge (unreadable, another layout) counts as speech
// and is sent as it is, so the engine reports what is wrong with it; a
// copy that cannot be written leaves the whole recording to be sent.
// Copies go to `copies_dir`, named as the recording; what is older than ten
// minutes there is removed when a new one is made.
SpeechCheck check_speech(const std::string& audio_path, bool trim,
                         const std::filesystem::path& copies_dir);

}  // namespace bv::audio

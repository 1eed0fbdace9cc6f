// Microphone capture from the audio module. RtAudio and what it brings
// along (the PulseAudio and JACK clients, libsndfile and its codecs) are a
// dozen libraries a start does not need, so they live in a module of their
// own, borvanta-voice-audio.so, which the program loads when it first uses
// the microphone.
#pragma once

#include <memory>
#include <string>

#include "platform/audio_input.hpp"

namespace bv::platform {

// The module's file name, beside the program in a build and under the
// library folder in an installation.
inline constexpr const char* audio_module_name = "borvanta-voice-audio.so";

// Audio input served by the module at `path`, loaded on the first call. A
// module that cannot be loaded makes every call fail with the reason,
// and the next call tries again.
std::shared_ptr<AudioInput> audio_input_from_module(std::string path);

}  // namespace bv::platform

// The pure half of a local transcription: the command line handed to
// whisper-cli and the reading of the JSON result it writes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "base/result.hpp"
#include "platform/process.hpp"
#include "whisper/discovery.hpp"

namespace bv::whisper {

struct Segment {
  double t0 = 0;
  double t1 = 0;
  std::string text;
};

struct Transcript {
  std::string text;
  std::vector<Segment> segments;
};

// The recording's folder (or ".") joined with its file stem.
Result<std::filesystem::path> output_base(const std::filesystem::path& audio_path);

// The language as given when it has any non-blank character, else "auto".
std::string language_argument(std::string_view language);

struct LocalJob {
  std::filesystem::path executable;
  std::string model_path;
  std::string audio_path;
  std::string language;
  std::filesystem::path output_base;
};

// The program and every argument, wrapper scripts through their interpreter.
platform::ProcessLaunch whisper_launch(const LocalJob& job);

// "hh:mm:ss,mmm" in seconds; 0 when it does not parse.
double timestamp_seconds(std::string_view text);

// The JSON text whisper-cli wrote; fails with "invalid whisper JSON: …".
Result<Json> parse_result(const std::string& text);

Transcript read_transcript(const Json& result);

// {text, segments: [{t0, t1, text}]}; a number that is not finite is null.
Json transcript_json(const Transcript& transcript);

}  // namespace bv::whisper

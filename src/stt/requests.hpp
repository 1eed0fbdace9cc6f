// The exact requests of each protocol. Pure: they only put together what a
// service receives, so the tests can see every header, part and key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "http/client.hpp"

namespace bv::stt {

// A language of null or exactly "auto" leaves the choice to the service;
// anything else, the empty text included, is sent as it is.
std::optional<std::string> specified_language(const std::optional<std::string>& language);

// What every transcription request carries. `root` has no trailing "/".
struct Transcription {
  std::string root;
  std::string key;
  std::string model;
  std::optional<std::string> language;  // already through specified_language()
};

// POST {root}/audio/transcriptions, multipart: file, model,
// response_format, then language when specified.
http::Request openai_request(const Transcription& t, std::string file_name, http::FileBytes audio);

// POST {root}/listen?model=…&language=…&punctuate=true&smart_format=true
// with the WAV bytes; no language means "en".
http::Request deepgram_request(const Transcription& t, http::FileBytes audio);

// POST {root}/audio/transcriptions with the audio in Base64 inside JSON,
// made as it is sent.
http::Request openrouter_request(const Transcription& t, http::FileBytes audio);

http::Request assemblyai_upload_request(const Transcription& t, http::FileBytes audio);
http::Request assemblyai_create_request(const Transcription& t, const std::string& upload_url);
http::Request assemblyai_poll_request(const Transcription& t, const std::string& transcript_id);

// Standard Base64 with "=" padding, on one line.
std::string base64(std::string_view bytes);

}  // namespace bv::stt

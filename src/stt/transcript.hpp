// Where each protocol's reply keeps the recognised text. A reply that
// matches no rule gives the empty text, which is not an error.
#pragma once

#include <string>

#include "base/json.hpp"

namespace bv::stt {

std::string openai_transcript(const Json& reply);
std::string deepgram_transcript(const Json& reply);
std::string openrouter_transcript(const Json& reply);

}  // namespace bv::stt

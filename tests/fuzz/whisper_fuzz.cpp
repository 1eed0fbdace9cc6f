// libFuzzer target: any bytes as the JSON result whisper-cli writes, and as
// one of its timestamps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "text/utf8.hpp"
#include "whisper/transcript.hpp"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

bool is_blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bv::whisper;
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)timestamp_seconds(text);
  const auto result = parse_result(text);
  if (!result) {
    check(bv::text::is_valid_utf8(result.message()));
    return 0;
  }
  const Transcript transcript = read_transcript(*result);
  check(transcript.text.empty() ||
        (!is_blank(transcript.text.front()) && !is_blank(transcript.text.back())));
  // What goes to the page is always JSON that writes out (no invalid text,
  // no number JSON cannot hold).
  const std::string written = transcript_json(transcript).dump();
  check(!bv::Json::parse(written, nullptr, false).is_discarded());
  return 0;
}

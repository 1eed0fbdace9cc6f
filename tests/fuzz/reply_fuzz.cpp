// libFuzzer target: any bytes as a speech service's reply (the first byte
// picks the status), read the way every protocol reads it; the bytes are
// also tried as a JSON pointer into the reply.
#include <cstddef>
#include <cstdint>
#include <string>

#include "stt/json_lookup.hpp"
#include "stt/reply_reader.hpp"
#include "stt/transcript.hpp"
#include "text/utf8.hpp"

namespace {

void check(bool holds) {
  if (!holds) __builtin_trap();
}

constexpr int statuses[] = {200, 201, 204, 299, 301, 400, 401, 429, 500, 503, 0, 199, 300, 999};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bv;
  if (size == 0) return 0;
  http::Response response;
  response.status = statuses[data[0] % std::size(statuses)];
  response.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  response.too_large = data[0] == 0xFF;
  if (data[0] == 0xFE) response.body_error = "transfer closed with bytes remaining";
  const auto reply = stt::read_reply("Svc", response);
  if (!reply) {
    // The message is shown as it is: text, led by the provider's label.
    check(text::is_valid_utf8(reply.message()) && reply.message().starts_with("Svc"));
    return 0;
  }
  check(response.status >= 200 && response.status <= 299);
  for (const std::string& transcript :
       {stt::openai_transcript(*reply), stt::deepgram_transcript(*reply),
        stt::openrouter_transcript(*reply)}) {
    check(text::is_valid_utf8(transcript));
  }
  (void)stt::json_at(*reply, response.body);
  (void)stt::number_at(*reply, response.body);
  return 0;
}

// The speech commands through the real table and dispatcher, on the
// background runtime, against a loopback stand-in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "bridge/dispatcher.hpp"
#include "commands/command_families.hpp"
#include "support/captured_reply.hpp"
#include "support/stand_in_server.hpp"
#include "support/temp_dir.hpp"
#include "text/utf8.hpp"

namespace bv::commands {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedReply;

class SttCommands : public ::testing::Test {
 protected:
  SttCommands() : dispatcher_(table_, pool_) { register_stt_commands(table_); }

  // Dispatches one command and blocks until its reply is captured or the wait runs out, so the
  // tests read as plain calls. The check on ready() is an EXPECT because an ASSERT can't be used
  // in a function that returns a value.
  Result<Json> call(const char* command, const Json& args,
                    std::chrono::seconds wait = std::chrono::seconds(10)) {
    testing::CapturedReply captured;
    dispatcher_.dispatch(command, args, captured.reply());
    EXPECT_TRUE(captured.ready(wait));
    return captured.get();
  }

  testing::TempDir temp_;
  testing::StandInServer server_;
  bridge::CommandTable table_;
  runtime::ThreadPool pool_{2};
  bridge::Dispatcher dispatcher_;
};

TEST_F(SttCommands, TranscribeRemoteAnswersWithTheText) {
  // The reply has no top-level text, only segments. Their texts are joined as they are, so "
  // Hello" and " world" give " Hello world" with the leading space kept.
  server_.on("POST", "/v1/audio/transcriptions",
             ScriptedReply{200, R"({"segments":[{"text":" Hello"},{"text":" world"}]})"});
  const auto audio = temp_.write("take.wav", "RIFF....WAVE");
  // The base URL ends in a slash here, yet the request must still arrive at
  // /v1/audio/transcriptions with no doubled slash.
  auto r = call("transcribe_remote", {{"providerId", "custom"},
                                      {"audioPath", audio},
                                      {"apiKey", "k"},
                                      {"baseUrl", server_.root("/v1/")},
                                      {"model", "whisper-1"},
                                      {"language", nullptr}});
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(*r, Json(" Hello world"));
}

TEST_F(SttCommands, TranscribeRemoteFailsWithTheMessage) {
  auto r = call("transcribe_remote", {{"providerId", "openai"},
                                      {"audioPath", "   "},
                                      {"apiKey", "k"},
                                      {"baseUrl", nullptr},
                                      {"model", "whisper-1"},
                                      {"language", "auto"}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(),
            "OpenAI: no audio file path was provided (recording may have failed to start or "
            "finalize)");
}

TEST_F(SttCommands, TranscribeRemoteChecksItsArguments) {
  // Here the key audioPath is left out altogether. That is caught when the arguments are read, so
  // the message names the command and the key and not the provider.
  auto r = call("transcribe_remote", {{"providerId", "openai"}, {"apiKey", "k"}, {"model", "m"}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(),
            "invalid args `audioPath` for command `transcribe_remote`: missing required key "
            "audioPath");
}

TEST_F(SttCommands, KeyTestAndBalanceAnswerObjects) {
  // One refused route serves both commands below: the key test and the balance ask the same
  // address.
  server_.on("GET", "/v1/projects", ScriptedReply{401, "{}"});
  const Json args = {
      {"providerId", "deepgram"}, {"apiKey", "dg"}, {"baseUrl", server_.root("/v1")}};

  // A refused key is a finished test, not a failed command: the result is ok and the refusal sits
  // inside the object.
  auto test = call("test_provider_connection", args);
  ASSERT_TRUE(test.ok()) << test.message();
  EXPECT_EQ(*test, Json({{"ok", false}, {"error", "Invalid or unauthorized API key (401)"}}));

  // The same 401 is worded without its status code here, and "supported" stays true because the
  // provider does have a balance to ask for.
  auto balance = call("fetch_provider_balance", args);
  ASSERT_TRUE(balance.ok()) << balance.message();
  EXPECT_EQ(*balance, Json({{"supported", true}, {"error", "Invalid or unauthorized API key"}}));

  // A provider with no balance to ask for answers with "supported" false alone, without an error
  // field.
  auto unsupported =
      call("fetch_provider_balance", {{"providerId", "assemblyai"}, {"apiKey", "k"}});
  ASSERT_TRUE(unsupported.ok()) << unsupported.message();
  EXPECT_EQ(*unsupported, Json({{"supported", false}}));
}

TEST_F(SttCommands, BalanceWithAmountsAndSendFailure) {
  // The remaining amount is worked out from the two numbers: 20 bought less 5.5 used gives raw
  // 14.5, with 20 as the maximum.
  server_.on("GET", "/v1/credits",
             ScriptedReply{200, R"({"data":{"total_credits":20,"total_usage":5.5}})"});
  auto balance =
      call("fetch_provider_balance",
           {{"providerId", "openrouter"}, {"apiKey", "or"}, {"baseUrl", server_.root("/v1")}});
  ASSERT_TRUE(balance.ok()) << balance.message();
  EXPECT_EQ(*balance, Json({{"supported", true}, {"raw", 14.5}, {"max", 20.0}, {"unit", "usd"}}));

  // When the request can't even be built, the command itself fails, unlike the 401 above, which
  // came back as an answer with "ok" false.
  auto test = call("test_provider_connection",
                   {{"providerId", "openai"}, {"apiKey", "k"}, {"baseUrl", ""}});
  ASSERT_FALSE(test.ok());
  EXPECT_EQ(test.message(), "builder error");
}

// The most memory the process has held so far, from the kernel's count.
std::size_t peak_resident_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The label is six characters long. stoul skips the blanks after it and stops at the unit, so
    // "VmHWM:  2048 kB" gives 2048. The value is a peak for the whole process, so it never falls
    // and includes tests that ran earlier in it.
    if (line.starts_with("VmHWM:")) return std::stoul(line.substr(6));
  }
  return 0;
}

// Services that never stop sending, or say they will send 2 GB: the request
// fails past the bound and the process never grows near what was sent.
TEST_F(SttCommands, EndlessRepliesFailWithinBoundedMemory) {
  const std::string block(64 * 1024, 'x');
  ScriptedReply endless{200, block, "application/json"};
  endless.endless = true;
  // The copy keeps the endless flag and adds only a declared length of 2 << 30 bytes, which is 2
  // GiB. One service thus gives no warning of its size and the other announces it.
  ScriptedReply claims_2gb = endless;
  claims_2gb.claimed_length = std::size_t{2} << 30;
  server_.on("POST", "/endless/audio/transcriptions", endless);
  server_.on("POST", "/claims/audio/transcriptions", claims_2gb);
  const auto audio = temp_.write("take.wav", "RIFF....WAVE");
  for (const char* root : {"/endless", "/claims"}) {
    auto r = call("transcribe_remote", {{"providerId", "custom"},
                                        {"audioPath", audio},
                                        {"apiKey", "k"},
                                        {"baseUrl", server_.root(root)},
                                        {"model", "whisper-1"},
                                        {"language", nullptr}});
    ASSERT_FALSE(r.ok()) << root;
    EXPECT_EQ(r.message(), "Custom: reply too large") << root;
  }

  // The key test keeps only the start of a refusal it quotes.
  ScriptedReply refusal = endless;
  // Still endless, but now with an error status, so the key test has to stop reading by itself.
  // The expected text quotes 200 characters of the body.
  refusal.status = 500;
  server_.on("GET", "/endless/models", refusal);
  auto test =
      call("test_provider_connection",
           {{"providerId", "custom"}, {"apiKey", "k"}, {"baseUrl", server_.root("/endless")}});
  ASSERT_TRUE(test.ok()) << test.message();
  EXPECT_EQ(*test, Json({{"ok", false}, {"error", "HTTP 500: " + std::string(200, 'x')}}));

  // The limit is 300 MiB written in KiB, far below the 2 GiB that one service claims.
  EXPECT_LT(peak_resident_kib(), std::size_t{300} * 1024);
}

// The parser quotes what it read last: of a 5 MB unterminated string, that
// is all of it. The message keeps 500 characters of each quote, whole.
TEST_F(SttCommands, FailureMessagesQuoteAtMostFiveHundredCharacters) {
  // An opening quote and 2,500,000 two-byte characters make 5,000,001 bytes, with no closing
  // quote.
  std::string unterminated = "\"";
  for (int i = 0; i < 2'500'000; ++i) unterminated += "\xC3\xA9";  // é
  server_.on("POST", "/v1/audio/transcriptions", ScriptedReply{200, unterminated});
  const auto audio = temp_.write("take.wav", "RIFF....WAVE");
  auto r = call("transcribe_remote", {{"providerId", "custom"},
                                      {"audioPath", audio},
                                      {"apiKey", "k"},
                                      {"baseUrl", server_.root("/v1")},
                                      {"model", "whisper-1"},
                                      {"language", nullptr}});
  ASSERT_FALSE(r.ok());
  const std::string& message = r.message();
  EXPECT_TRUE(message.starts_with("Custom: HTTP 200 OK but response was not valid JSON ("))
      << message.substr(0, 200);
  // A cut made by bytes could split a two-byte character and leave the message invalid as UTF-8.
  EXPECT_TRUE(text::is_valid_utf8(message));
  // Two quotes of 500 characters at two bytes each take 2,000 bytes, which leaves just under 500
  // for the words around them.
  EXPECT_LT(message.size(), 2500u);  // two quotes of 500 two-byte characters and the words
}

// An hour of 48 kHz audio is 345 MB: it is sent from the file, never held.
TEST_F(SttCommands, LargeRecordingsAreSentWithoutBeingHeld) {
  // 400 MiB is chosen to lie above the 300 MiB limit checked at the end, so holding the file even
  // once would show.
  constexpr std::size_t size = std::size_t{400} << 20;
  server_.count_bodies_only();
  server_.on("POST", "/v1/audio/transcriptions", ScriptedReply{200, R"({"text":"hi"})"});
  const auto audio = temp_.write("long.wav", "RIFF....WAVE");
  std::filesystem::resize_file(audio, size);  // sparse: the test holds nothing either
  // A form with the file, and the file in Base64 inside JSON.
  for (const char* provider : {"custom", "openrouter"}) {
    auto r = call("transcribe_remote",
                  {{"providerId", provider},
                   {"audioPath", audio},
                   {"apiKey", "k"},
                   {"baseUrl", server_.root("/v1")},
                   {"model", "whisper-1"},
                   {"language", nullptr}},
                  60s);
    ASSERT_TRUE(r.ok()) << provider << ": " << r.message();
    // Both forms are larger than the file: the multipart form adds its boundaries and fields, and
    // Base64 turns every 3 bytes into 4. back() is the request just made, as both providers post
    // to the same route.
    EXPECT_GT(server_.received().back().body_bytes, size) << provider;
  }
  EXPECT_LT(peak_resident_kib(), std::size_t{300} * 1024);
}

// A pipe would block the upload for ever and a device never end: only a
// regular file is sent.
TEST_F(SttCommands, OnlyRegularFilesAreSent) {
  // The route would answer with success, so a failure below can only come from the check on the
  // file.
  server_.on("POST", "/v1/audio/transcriptions", ScriptedReply{200, R"({"text":"hi"})"});
  const auto fifo = temp_.path() / "pipe.wav";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A character device, a pipe that nobody writes to and a folder: three paths that exist but are
  // not regular files.
  for (const std::string& path : {std::string("/dev/zero"), fifo.string(), temp_.path().string()}) {
    auto r = call("transcribe_remote", {{"providerId", "custom"},
                                        {"audioPath", path},
                                        {"apiKey", "k"},
                                        {"baseUrl", server_.root("/v1")},
                                        {"model", "whisper-1"},
                                        {"language", nullptr}});
    ASSERT_FALSE(r.ok()) << path;
    EXPECT_EQ(r.message(), "audio file is not a regular file: " + path);
  }
  EXPECT_TRUE(server_.received().empty());
}

}  // namespace
}  // namespace bv::commands

// The speech commands through the real table and dispatcher, on the
// background runtime, against a loopback stand-in.
#include <gtest/gtest.h>

#include "bridge/dispatcher.hpp"
#include "commands/command_families.hpp"
#include "support/captured_reply.hpp"
#include "support/stand_in_server.hpp"
#include "support/temp_dir.hpp"

namespace bv::commands {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedReply;

class SttCommands : public ::testing::Test {
 protected:
  SttCommands() : dispatcher_(table_, pool_) { register_stt_commands(table_); }

  Result<Json> call(const char* command, const Json& args) {
    testing::CapturedReply captured;
    dispatcher_.dispatch(command, args, captured.reply());
    EXPECT_TRUE(captured.ready(10s));
    return captured.get();
  }

  testing::TempDir temp_;
  testing::StandInServer server_;
  bridge::CommandTable table_;
  bridge::ThreadPool pool_{2};
  bridge::Dispatcher dispatcher_;
};

TEST_F(SttCommands, TranscribeRemoteAnswersWithTheText) {
  server_.on("POST", "/v1/audio/transcriptions",
             ScriptedReply{200, R"({"segments":[{"text":" Hello"},{"text":" world"}]})"});
  const auto audio = temp_.write("take.wav", "RIFF....WAVE");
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
  auto r = call("transcribe_remote", {{"providerId", "openai"}, {"apiKey", "k"}, {"model", "m"}});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(),
            "invalid args `audioPath` for command `transcribe_remote`: missing required key "
            "audioPath");
}

TEST_F(SttCommands, KeyTestAndBalanceAnswerObjects) {
  server_.on("GET", "/v1/projects", ScriptedReply{401, "{}"});
  const Json args = {
      {"providerId", "deepgram"}, {"apiKey", "dg"}, {"baseUrl", server_.root("/v1")}};

  auto test = call("test_provider_connection", args);
  ASSERT_TRUE(test.ok()) << test.message();
  EXPECT_EQ(*test, Json({{"ok", false}, {"error", "Invalid or unauthorized API key (401)"}}));

  auto balance = call("fetch_provider_balance", args);
  ASSERT_TRUE(balance.ok()) << balance.message();
  EXPECT_EQ(*balance, Json({{"supported", true}, {"error", "Invalid or unauthorized API key"}}));

  auto unsupported =
      call("fetch_provider_balance", {{"providerId", "assemblyai"}, {"apiKey", "k"}});
  ASSERT_TRUE(unsupported.ok()) << unsupported.message();
  EXPECT_EQ(*unsupported, Json({{"supported", false}}));
}

TEST_F(SttCommands, BalanceWithAmountsAndSendFailure) {
  server_.on("GET", "/v1/credits",
             ScriptedReply{200, R"({"data":{"total_credits":20,"total_usage":5.5}})"});
  auto balance =
      call("fetch_provider_balance",
           {{"providerId", "openrouter"}, {"apiKey", "or"}, {"baseUrl", server_.root("/v1")}});
  ASSERT_TRUE(balance.ok()) << balance.message();
  EXPECT_EQ(*balance, Json({{"supported", true}, {"raw", 14.5}, {"max", 20.0}, {"unit", "usd"}}));

  auto test = call("test_provider_connection",
                   {{"providerId", "openai"}, {"apiKey", "k"}, {"baseUrl", ""}});
  ASSERT_FALSE(test.ok());
  EXPECT_EQ(test.message(), "builder error");
}

}  // namespace
}  // namespace bv::commands

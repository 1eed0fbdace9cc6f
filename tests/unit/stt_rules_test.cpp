/*
 * Checks the speech-to-text rules that need no network: trimming and cutting text, reading
 * replies, Base64, the language setting, upload file names, finding the transcript in a reply and
 * choosing a service's root address. Each test passes plain values to a function and compares the
 * result. The extraction table gives the same parsed reply to three transcript readers, so one row
 * shows how their rules differ. The root tests cover two steps: default_roots picks the configured
 * roots, and user_root then maps a user's address onto them.
 */
#include <gtest/gtest.h>

#include "stt/audio_file.hpp"
#include "stt/providers.hpp"
#include "stt/reply_reader.hpp"
#include "stt/requests.hpp"
#include "stt/text.hpp"
#include "stt/transcript.hpp"
#include "text/utf8.hpp"

namespace bv::stt {
namespace {

TEST(SttText, TrimsUnicodeWhiteSpace) {
  EXPECT_EQ(trim_white_space(" \t\n sk-1 \r"), "sk-1");
  EXPECT_EQ(trim_white_space("\xC2\xA0\xE3\x80\x80key\xE2\x80\xAF"),
            "key");  // NBSP, U+3000, U+202F
  EXPECT_EQ(trim_white_space("a b"), "a b");
  // U+200B has no White_Space property in Unicode, so it must survive at the edge of the text.
  EXPECT_EQ(trim_white_space("\xE2\x80\x8B"
                             "x"),
            "\xE2\x80\x8B"
            "x");  // zero width space is not white
  EXPECT_EQ(trim_white_space("   "), "");
}

// The count is in code points, not bytes or UTF-16 units: two euro signs are six bytes, and the
// clef is one character although it takes four bytes or two units. A count past the end gives back
// the whole text.
TEST(SttText, CutsByCharacters) {
  EXPECT_EQ(first_characters("héllo", 2), "hé");
  EXPECT_EQ(first_characters("€€€", 2), "€€");
  EXPECT_EQ(first_characters("𝄞a", 1), "𝄞");
  EXPECT_EQ(first_characters("ab", 5), "ab");
}

// The parser quotes the bytes it stopped at, which may be half a character
// of the body's repaired text.
TEST(SttReply, TheParsersWordsStayText) {
  http::Response response;
  response.status = 200;
  response.body = "{\"text\": \xFF\xFF\"cut";
  const auto reply = read_reply("Svc", response);
  // The value breaks off at bytes that cannot start JSON, so the status of 200 does not make the
  // reply a success.
  ASSERT_FALSE(reply);
  EXPECT_TRUE(text::is_valid_utf8(reply.message())) << reply.message();
}

// A number no double can hold is a failed reply, not a thrown exception.
TEST(SttReply, ANumberOutOfRangeIsAFailedReply) {
  http::Response response;
  response.status = 200;
  // The largest double is about 1.8e308. The JSON library reports this as out_of_range and not as
  // parse_error, so catching parse_error alone would let it escape. The usable "text" does not
  // rescue the reply.
  response.body = "{\"text\": \"hi\", \"confidence\": 1e666}";
  const auto reply = read_reply("Svc", response);
  ASSERT_FALSE(reply);
  EXPECT_NE(reply.message().find("Svc"), std::string::npos) << reply.message();
}

TEST(SttBase64, StandardWithPadding) {
  // The lengths cover all three padding cases. The last row gives the values 62, 63, 62, 63, which
  // tells the standard alphabet with + and / from the URL-safe one.
  const std::pair<std::string, std::string> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto& [bytes, encoded] : vectors) EXPECT_EQ(base64(bytes), encoded) << bytes;
  // Past one encoding slice the text stays one unbroken line.
  const std::string big(3 * 1024 * 1024 + 1, '\0');
  // 3145729 bytes are 1048576 full groups and one byte over, so the text has 1048577 x 4 = 4194308
  // characters. The single zero byte left over becomes "AA==".
  const auto text = base64(big);
  EXPECT_EQ(text.size(), (big.size() + 2) / 3 * 4);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_TRUE(text.ends_with("AA=="));
}

// Just the exact lower-case "auto" counts as unspecified. Other text, even an empty string, is
// passed on as given.
TEST(SttLanguage, NullAndAutoLeaveItToTheService) {
  EXPECT_EQ(specified_language(std::nullopt), std::nullopt);
  EXPECT_EQ(specified_language("auto"), std::nullopt);
  EXPECT_EQ(specified_language("Auto"), "Auto");
  EXPECT_EQ(specified_language(""), "");
}

// The fallback covers a path without a last component, one ending in "..", and a name that is not
// valid UTF-8.
TEST(SttUploadFileName, LastComponentOrFallback) {
  EXPECT_EQ(upload_file_name("/data/recordings/5d0c.wav"), "5d0c.wav");
  EXPECT_EQ(upload_file_name("take.wav"), "take.wav");
  EXPECT_EQ(upload_file_name("/"), "audio.wav");
  EXPECT_EQ(upload_file_name("/data/.."), "audio.wav");
  EXPECT_EQ(upload_file_name("/data/\xFF.wav"), "audio.wav");
}

struct ExtractionCase {
  const char* name;
  const char* reply;
  // The transcript each reader should find; an empty string also stands for no match.
  const char* openai;
  const char* deepgram;
  const char* openrouter;
};

void PrintTo(const ExtractionCase& row, std::ostream* os) { *os << row.name; }

class SttExtraction : public ::testing::TestWithParam<ExtractionCase> {};

TEST_P(SttExtraction, FirstMatchingRuleWins) {
  const auto& c = GetParam();
  const auto reply = Json::parse(c.reply);
  EXPECT_EQ(openai_transcript(reply), c.openai);
  EXPECT_EQ(deepgram_transcript(reply), c.deepgram);
  EXPECT_EQ(openrouter_transcript(reply), c.openrouter);
}

// The first reader skips an empty or non-string "text" and goes on to other shapes, joining
// segments without a separator and passing over malformed entries. The last takes any string
// "text", even an empty one, before it looks at "choices": that is why the row with content "c"
// expects nothing from it.
INSTANTIATE_TEST_SUITE_P(
    Table, SttExtraction,
    ::testing::Values(
        ExtractionCase{"text", R"({"text":"hi","transcript":"no"})", "hi", "", "hi"},
        ExtractionCase{"only_empty_text", R"({"text":""})", "", "", ""},
        ExtractionCase{"empty_text_then_transcript", R"({"text":"","transcript":"t"})", "t", "",
                       ""},
        ExtractionCase{"results_text", R"({"text":7,"results":{"text":"r"}})", "r", "", ""},
        ExtractionCase{
            "segments",
            R"({"segments":[{"text":" Hello"},{"no":1},"x",{"text":5},{"text":" world"}]})",
            " Hello world", "", ""},
        ExtractionCase{
            "empty_segments_fall_to_deepgram_shape",
            R"({"segments":[{"text":""}],"results":{"channels":[{"alternatives":[{"transcript":"dg"}]}]}})",
            "dg", "dg", ""},
        ExtractionCase{"deepgram_shape",
                       R"({"results":{"channels":[{"alternatives":[{"transcript":"Hello."}]}]}})",
                       "Hello.", "Hello.", ""},
        ExtractionCase{"deepgram_empty_transcript",
                       R"({"results":{"channels":[{"alternatives":[{"transcript":""}]}]}})", "", "",
                       ""},
        ExtractionCase{"openrouter_chat_shape",
                       R"({"choices":[{"message":{"content":"chat text"}}]})", "", "", "chat text"},
        ExtractionCase{"openrouter_empty_text_wins",
                       R"({"text":"","choices":[{"message":{"content":"c"}}]})", "", "", ""},
        ExtractionCase{"array_reply", R"([{"text":"a"}])", "", "", ""},
        ExtractionCase{"nothing_matches", R"({"result":"x"})", "", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

// An override counts when its host is the local machine. The one for groq names another host, so
// the built-in root stays, as it does for services without an override.
TEST(SttDefaultRoots, BuiltInUnlessALoopbackOverride) {
  const std::map<std::string, std::string> environment{
      {"BORVANTA_VOICE_OPENAI_ROOT", "http://127.0.0.1:9000/v1"},
      {"BORVANTA_VOICE_GROQ_ROOT", "http://example.com/openai/v1"},
      {"BORVANTA_VOICE_DEEPGRAM_ROOT", "http://localhost:8/v1"},
  };
  // The lookup is passed in, so the test needs no change to the process environment. A missing
  // name gives nullopt, which differs from a variable set to empty text.
  auto roots = default_roots([&](const std::string& name) -> std::optional<std::string> {
    auto it = environment.find(name);
    if (it == environment.end()) return std::nullopt;
    return it->second;
  });
  EXPECT_EQ(roots, (DefaultRoots{{"openai", "http://127.0.0.1:9000/v1"},
                                 {"groq", "https://api.groq.com/openai/v1"},
                                 {"deepgram", "http://localhost:8/v1"},
                                 {"openrouter", "https://openrouter.ai/api/v1"},
                                 {"assemblyai", "https://api.assemblyai.com/v2"}}));
}

TEST(SttUserRoot, TheBuiltInAddressGoesWhereTheBuiltInRootIsConfigured) {
  // The trailing slash is deliberate: it must be gone from the address user_root returns.
  const DefaultRoots roots{{"openai", "http://127.0.0.1:9000/v1/"},
                           {"openrouter", "https://openrouter.ai/api/v1"}};
  const struct {
    std::string_view provider;
    std::string_view base_url;
    std::string_view root;
  } cases[] = {
      {"openai", "https://api.openai.com/v1", "http://127.0.0.1:9000/v1"},
      {"openai", "https://api.openai.com/v1//", "http://127.0.0.1:9000/v1"},
      {"openai", "https://proxy.example/v1/", "https://proxy.example/v1"},
      {"openai", " https://api.openai.com/v1", " https://api.openai.com/v1"},
      {"groq", "https://api.openai.com/v1", "https://api.openai.com/v1"},
      {"openrouter", "https://openrouter.ai/api/v1", "https://openrouter.ai/api/v1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(user_root(c.provider, c.base_url, roots), c.root) << c.provider << " " << c.base_url;
  }
}

}  // namespace
}  // namespace bv::stt

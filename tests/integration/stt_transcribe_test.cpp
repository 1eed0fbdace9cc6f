// transcribe_remote against loopback stand-ins for the six providers.
#include <gtest/gtest.h>

#include "stt/transcribe_remote.hpp"
#include "support/stand_in_server.hpp"
#include "support/temp_dir.hpp"

namespace bv::stt {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedReply;
using testing::StandInServer;

// Not a real WAV file: the core sends the bytes as they are. Its Base64
// has a "/" and "=" padding.
const std::string audio_bytes(
    "RIFF\xfb\xff\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x80\xbb", 26);
// The 26 bytes make eight groups of three and two left over, so 36 characters with one "=" at the
// end. The length is given to the string above by hand because the bytes contain zeros.
constexpr std::string_view audio_base64 = "UklGRvv/AABXQVZFZm10IBAAAAABAAEAgLs=";
// The services are expected to see this bare name as the file name of the upload, without the
// folder it was written to.
constexpr std::string_view recording_name = "5d0c7f0e-1b2a-4c3d-9e8f-0a1b2c3d4e5f.wav";
constexpr std::string_view key = "sk-test-key";

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" turns "aba" into "aabaa" and stops. The searched text must not
// be empty, as an empty one is found at every position and the loop would not end.
std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

class RemoteTranscription : public ::testing::Test {
 protected:
  RemoteTranscription() {
    recording_ = temp_.write(std::string(recording_name), audio_bytes);
    // "custom" has no entry, because it has no default root and must be given a base URL.
    settings_.roots = {{"openai", server_.root("/openai/v1")},
                       {"groq", server_.root("/groq/openai/v1")},
                       {"deepgram", server_.root("/deepgram/v1")},
                       {"openrouter", server_.root("/openrouter/api/v1")},
                       {"assemblyai", server_.root("/assemblyai/v2")}};
    // Keeps the row that polls 120 times down to a fraction of a second of waiting.
    settings_.poll_interval = 1ms;
    // Started and then stopped, so that its address is well formed but a connection to it is
    // refused.
    closed_.stop();
  }

  // Starts from a request that works, with base URL and language unset. The checks expect the key
  // and the model "m-1" without their white space, so each test that uses this also covers the
  // trimming.
  TranscribeRequest request(const std::string& provider) const {
    // Key and model arrive with white space around them, as typed.
    return {provider,     recording_, "  " + std::string(key) + "\t",
            std::nullopt, " m-1 ",    std::nullopt};
  }

  Result<std::string> transcribe(const TranscribeRequest& r) {
    return transcribe_remote(r, settings_);
  }

  // "{root}" is the stand-in, "{closed}" a port nobody listens on, "{dir}"
  // the test's folder.
  std::string fill(const std::string& text) const {
    // Text without a placeholder comes back unchanged. "{parse error}" is not one of the three, so
    // it survives for the failure test to find.
    auto out = replace_all(text, "{root}", server_.root());
    out = replace_all(out, "{closed}", closed_.root());
    return replace_all(out, "{dir}", temp_.path().string());
  }

  testing::TempDir temp_;
  StandInServer server_;
  StandInServer closed_;
  std::string recording_;
  RemoteSettings settings_;
};

// ---------------------------------------------------------------------------
// What each service receives, for each kind of language value.

struct LanguageCase {
  const char* name;
  // An absent language and "auto" both end as nullopt in the next field; other values are expected
  // to reach the service unchanged.
  std::optional<std::string> given;
  std::optional<std::string> sent;  // nullopt: left to the service
};

const LanguageCase language_cases[] = {
    {"null", std::nullopt, std::nullopt},
    {"auto", "auto", std::nullopt},
    {"empty", "", ""},
    {"en", "en", "en"},
};

// Shared by the three providers that speak the same multipart protocol, which differ only in the
// path.
void expect_openai_compatible(const std::vector<ReceivedRequest>& got, const std::string& path,
                              const std::optional<std::string>& language) {
  // This must stop the helper, as the next line takes the first element.
  ASSERT_EQ(got.size(), 1u);
  const auto& r = got[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, path);
  EXPECT_EQ(r.header("Authorization"), "Bearer " + std::string(key));
  EXPECT_TRUE(r.header("Content-Type").value_or("").starts_with("multipart/form-data; boundary="));
  // With an Expect header a client may hold the body back until the server gives an interim
  // answer, so none may be sent.
  EXPECT_EQ(r.header("Expect"), std::nullopt);
  std::vector<std::string> names;
  for (const auto& p : r.parts) names.push_back(p.name);
  std::vector<std::string> expected{"file", "model", "response_format"};
  if (language) expected.push_back("language");
  // Compares names and order in one step, and guards the fixed indexes below: with a language
  // there are four parts, without one three.
  ASSERT_EQ(names, expected);
  EXPECT_EQ(r.parts[0].file_name, recording_name);
  EXPECT_EQ(r.parts[0].content_type, "audio/wav");
  EXPECT_EQ(r.parts[0].data, audio_bytes);
  EXPECT_EQ(r.parts[1].data, "m-1");
  EXPECT_EQ(r.parts[2].data, "json");
  // Starts at 1 to leave out the file. The other parts are plain form fields and must carry
  // neither a file name nor a content type.
  for (std::size_t i = 1; i < r.parts.size(); ++i) {
    EXPECT_EQ(r.parts[i].file_name, "") << r.parts[i].name;
    EXPECT_EQ(r.parts[i].content_type, "") << r.parts[i].name;
  }
  if (language) {
    EXPECT_EQ(r.parts[3].data, *language);
  }
}

struct ProtocolCase {
  const char* name;
  const char* provider;
  std::optional<std::string> base_url;  // through fill()
  const char* transcript;
  void (*check)(const std::vector<ReceivedRequest>&, const std::optional<std::string>& language);
};

void register_replies(StandInServer& server) {
  // These three paths share one reply, so groq and custom also expect "hello from openai". The
  // target of the request, not the transcript, tells them apart.
  for (const char* path :
       {"/openai/v1/audio/transcriptions", "/groq/openai/v1/audio/transcriptions",
        "/custom/v1/audio/transcriptions"}) {
    server.on("POST", path, ScriptedReply{200, R"({"text":"hello from openai"})"});
  }
  server.on(
      "POST", "/deepgram/v1/listen",
      ScriptedReply{
          200,
          R"({"results":{"channels":[{"alternatives":[{"transcript":"hello from deepgram"}]}]}})"});
  server.on("POST", "/openrouter/api/v1/audio/transcriptions",
            ScriptedReply{200, R"({"text":"hello from openrouter"})"});
  // The three replies are chained: the upload URL must come back in the create request, and the id
  // "t-42" in the path of the poll.
  server.on("POST", "/assemblyai/v2/upload",
            ScriptedReply{200, R"({"upload_url":"https://cdn.example/u/1"})"});
  server.on("POST", "/assemblyai/v2/transcript",
            ScriptedReply{200, R"({"id":"t-42","status":"queued"})"});
  // Completed at the first poll, so the whole exchange is exactly three requests.
  server.on("GET", "/assemblyai/v2/transcript/t-42",
            ScriptedReply{200, R"({"status":"completed","text":"hello from assemblyai"})"});
}

const ProtocolCase protocol_cases[] = {
    {"openai", "openai", std::nullopt, "hello from openai",
     [](const auto& got, const auto& language) {
       expect_openai_compatible(got, "/openai/v1/audio/transcriptions", language);
     }},
    {"groq", "groq", std::nullopt, "hello from openai",
     [](const auto& got, const auto& language) {
       expect_openai_compatible(got, "/groq/openai/v1/audio/transcriptions", language);
     }},
    {"custom", "custom", "{root}/custom/v1", "hello from openai",
     [](const auto& got, const auto& language) {
       expect_openai_compatible(got, "/custom/v1/audio/transcriptions", language);
     }},
    {"deepgram", "deepgram", std::nullopt, "hello from deepgram",
     [](const auto& got, const auto& language) {
       ASSERT_EQ(got.size(), 1u);
       EXPECT_EQ(got[0].method, "POST");
       // This service always gets a language: with none to send, for null or "auto", the query
       // says "en". The whole target is compared, so the order of the parameters counts too.
       EXPECT_EQ(got[0].target, "/deepgram/v1/listen?model=m-1&language=" +
                                    language.value_or("en") + "&punctuate=true&smart_format=true");
       // The scheme is "Token" here, not "Bearer".
       EXPECT_EQ(got[0].header("Authorization"), "Token " + std::string(key));
       EXPECT_EQ(got[0].header("Content-Type"), "audio/wav");
       // The recording is the body itself, with no form around it.
       EXPECT_EQ(got[0].body, audio_bytes);
     }},
    {"openrouter", "openrouter", std::nullopt, "hello from openrouter",
     [](const auto& got, const auto& language) {
       ASSERT_EQ(got.size(), 1u);
       EXPECT_EQ(got[0].method, "POST");
       EXPECT_EQ(got[0].target, "/openrouter/api/v1/audio/transcriptions");
       EXPECT_EQ(got[0].header("Authorization"), "Bearer " + std::string(key));
       EXPECT_EQ(got[0].header("Content-Type"), "application/json");
       // The body is compared as text, not as parsed JSON, so the order of the keys is part of the
       // expectation: input_audio, then language when there is one, then model.
       std::string body =
           R"({"input_audio":{"data":")" + std::string(audio_base64) + R"(","format":"wav"},)";
       if (language) body += R"("language":")" + *language + R"(",)";
       EXPECT_EQ(got[0].body, body + R"("model":"m-1"})");
     }},
    {"assemblyai", "assemblyai", std::nullopt, "hello from assemblyai",
     [](const auto& got, const auto& language) {
       // Upload, create and one poll. The count has to hold before the three are taken by index.
       ASSERT_EQ(got.size(), 3u);
       // The key stands alone in the header, without a scheme before it, on the poll as well as on
       // the two posts.
       for (const auto& r : got) EXPECT_EQ(r.header("Authorization"), key) << r.target;
       EXPECT_EQ(got[0].method, "POST");
       EXPECT_EQ(got[0].target, "/assemblyai/v2/upload");
       // The upload sends raw bytes and must not state a type, unlike the create request that
       // follows.
       EXPECT_EQ(got[0].header("Content-Type"), std::nullopt);
       EXPECT_EQ(got[0].body, audio_bytes);
       EXPECT_EQ(got[1].method, "POST");
       EXPECT_EQ(got[1].target, "/assemblyai/v2/transcript");
       EXPECT_EQ(got[1].header("Content-Type"), "application/json");
       // The address is the one the upload reply gave. The model goes in as a list of one, and the
       // language under the name language_code.
       std::string body = R"({"audio_url":"https://cdn.example/u/1",)";
       if (language) body += R"("language_code":")" + *language + R"(",)";
       EXPECT_EQ(got[1].body, body + R"("speech_models":["m-1"]})");
       EXPECT_EQ(got[2].method, "GET");
       EXPECT_EQ(got[2].target, "/assemblyai/v2/transcript/t-42");
     }},
};

// GoogleTest finds these overloads by argument type and prints the row's name when a test fails,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ProtocolCase& row, std::ostream* os) { *os << row.name; }
void PrintTo(const LanguageCase& row, std::ostream* os) { *os << row.name; }

class RequestsPerProtocol
    : public RemoteTranscription,
      public ::testing::WithParamInterface<std::tuple<ProtocolCase, LanguageCase>> {};

TEST_P(RequestsPerProtocol, ServiceReceivesExactRequest) {
  const auto& [protocol, language] = GetParam();
  register_replies(server_);
  auto r = request(protocol.provider);
  // Only the custom row sets a base URL; the others rely on the default roots of the fixture.
  if (protocol.base_url) r.base_url = fill(*protocol.base_url);
  r.language = language.given;

  auto text = transcribe(r);
  ASSERT_TRUE(text.ok()) << text.message();
  EXPECT_EQ(*text, protocol.transcript);
  // Runs after the transcript is known to be right, and compares against the language that should
  // be sent, not the one that was given.
  protocol.check(server_.received(), language.sent);
}

// Six providers times four languages make 24 tests, with names such as "groq_language_auto".
// GoogleTest requires the names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, RequestsPerProtocol,
                         ::testing::Combine(::testing::ValuesIn(protocol_cases),
                                            ::testing::ValuesIn(language_cases)),
                         [](const auto& row) {
                           return std::string(std::get<0>(row.param).name) + "_language_" +
                                  std::get<1>(row.param).name;
                         });

// ---------------------------------------------------------------------------
// Which root is used.

struct RootCase {
  const char* name;
  const char* provider;
  std::optional<std::string> base_url;
  const char* expected_target;
};

void PrintTo(const RootCase& row, std::ostream* os) { *os << row.name; }

// The success of the call is half of the proof. The rows that ignore the base URL are given the
// closed port, so using it would fail the request and not merely send it elsewhere.
class RootChoice : public RemoteTranscription, public ::testing::WithParamInterface<RootCase> {};

TEST_P(RootChoice, RequestGoesToTheRightAddress) {
  const auto& c = GetParam();
  register_replies(server_);
  auto r = request(c.provider);
  if (c.base_url) r.base_url = fill(*c.base_url);
  auto text = transcribe(r);
  ASSERT_TRUE(text.ok()) << text.message();
  auto got = server_.received();
  ASSERT_FALSE(got.empty());
  // Only the first request is compared, since AssemblyAI goes on to create and poll after its
  // upload.
  EXPECT_EQ(got[0].target, c.expected_target);
}

// The rows cover clean-up and choice. White space goes first and then the trailing slashes, so "
// \t{root}/custom/v1/ \n" still ends in "/custom/v1"; a blank value falls back to the default
// root.
INSTANTIATE_TEST_SUITE_P(
    Table, RootChoice,
    ::testing::Values(
        RootCase{"custom_three_trailing_slashes", "custom", "{root}/custom/v1///",
                 "/custom/v1/audio/transcriptions"},
        RootCase{"openai_base_url_trimmed", "openai", " \t{root}/custom/v1/ \n",
                 "/custom/v1/audio/transcriptions"},
        RootCase{"openai_blank_base_url_is_absent", "openai", "   ",
                 "/openai/v1/audio/transcriptions"},
        RootCase{"openrouter_base_url_replaces_default", "openrouter", "{root}/custom/v1",
                 "/custom/v1/audio/transcriptions"},
        RootCase{"deepgram_ignores_base_url", "deepgram", "{closed}/v1",
                 "/deepgram/v1/listen?model=m-1&language=en&punctuate=true&smart_format=true"},
        RootCase{"assemblyai_ignores_base_url", "assemblyai", "{closed}/v2",
                 "/assemblyai/v2/upload"}),
    [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------
// Failures, in the order they can arise.

enum class Audio { recording, blank_path, missing_file, empty_file, folder };

// One failing call and the message it must give. The key has a default so that only the row with a
// line break in it needs to name one.
struct FailureCase {
  const char* name;
  const char* provider;
  Audio audio;
  std::optional<std::string> base_url;  // through fill()
  std::optional<ScriptedReply> reply;   // at the provider's transcription path
  std::string message;                  // through fill(); "{parse error}" matches any text
  bool sends_request;
  std::string api_key = std::string(key);
};

std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// 1,000 characters, 498 of them ASCII before two multi-byte ones that end
// exactly at the 500th character; a byte count would cut inside "€".
const std::string long_body = repeat("a", 498) + "é€" + repeat("ü", 500);
// The part of the long body that the message may quote: 500 characters but 503 bytes, since "é"
// takes two bytes and "€" three.
const std::string long_detail = repeat("a", 498) + "é€";
// Over 1,000 characters long, so the quote has to be cut. It is plain ASCII, which is why the
// expected message can cut it with substr at 500 bytes.
const std::string html_page =
    "<!DOCTYPE html><html><body>" + repeat("<p>Service unavailable</p>", 40) + "</body></html>";

const FailureCase failure_cases[] = {
    {"unknown_provider", "whisperx", Audio::recording, std::nullopt, std::nullopt,
     "unknown provider: whisperx", false},
    {"custom_without_base_url", "custom", Audio::recording, std::nullopt, std::nullopt,
     "Custom provider needs a Base URL — the OpenAI-compatible API root, e.g. "
     "http://localhost:8000/v1",
     false},
    {"custom_with_blank_base_url", "custom", Audio::recording, " \t ", std::nullopt,
     "Custom provider needs a Base URL — the OpenAI-compatible API root, e.g. "
     "http://localhost:8000/v1",
     false},
    {"blank_audio_path", "openai", Audio::blank_path, std::nullopt, std::nullopt,
     "OpenAI: no audio file path was provided (recording may have failed to start or finalize)",
     false},
    {"missing_audio_file", "groq", Audio::missing_file, std::nullopt, std::nullopt,
     "Groq: could not read audio file '{dir}/missing.wav': No such file or directory", false},
    {"audio_path_is_a_folder", "openrouter", Audio::folder, std::nullopt, std::nullopt,
     "audio file is not a regular file: {dir}", false},
    {"empty_audio_file", "deepgram", Audio::empty_file, std::nullopt, std::nullopt,
     "Deepgram: audio file '{dir}/empty.wav' is empty (0 bytes) — the recording captured no "
     "audio or was not finalized",
     false},
    {"connection_refused", "openai", Audio::recording, "{closed}/v1", std::nullopt,
     "OpenAI: request failed: error sending request for url ({closed}/v1/audio/transcriptions)",
     false},
    {"line_break_in_key", "openai", Audio::recording, std::nullopt, std::nullopt,
     "OpenAI: request failed: builder error for url ({root}/openai/v1/audio/transcriptions)", false,
     "sk-test\r\nX-Injected: 1"},
    {"unauthorized_short_json", "openai", Audio::recording, std::nullopt,
     ScriptedReply{401, "  {\"error\":{\"message\":\"Incorrect API key\"}}  \n"},
     "OpenAI error: HTTP 401 Unauthorized — {\"error\":{\"message\":\"Incorrect API key\"}}", true},
    {"server_error_long_body", "openai", Audio::recording, std::nullopt,
     ScriptedReply{500, long_body, "text/plain"},
     "OpenAI error: HTTP 500 Internal Server Error — " + long_detail, true},
    {"error_without_body", "groq", Audio::recording, std::nullopt,
     ScriptedReply{503, " \n ", "text/plain"},
     "Groq error: HTTP 503 Service Unavailable — (empty response body)", true},
    {"status_without_phrase", "deepgram", Audio::recording, std::nullopt,
     ScriptedReply{599, "busy", "text/plain"},
     "Deepgram error: HTTP 599 <unknown status code> — busy", true},
    {"html_page", "openai", Audio::recording, std::nullopt,
     ScriptedReply{200, html_page, "text/html"},
     "OpenAI: HTTP 200 OK but response was not valid JSON ({parse error}). Raw body: " +
         html_page.substr(0, 500),
     true},
    {"invalid_json", "openrouter", Audio::recording, std::nullopt,
     ScriptedReply{200, "{\"text\": "},
     "OpenRouter: HTTP 200 OK but response was not valid JSON ({parse error}). Raw body: "
     "{\"text\":",
     true},
    {"empty_success_body", "openai", Audio::recording, std::nullopt, ScriptedReply{200, ""},
     "OpenAI: HTTP 200 OK but response was not valid JSON ({parse error}). Raw body: (empty)",
     true},
    {"body_cut_short", "openai", Audio::recording, std::nullopt,
     ScriptedReply{200, R"({"text":"a long transcript that never arrives whole"})",
                   "application/json", true},
     "OpenAI: failed to read response body (HTTP 200 OK): request or response body error for url "
     "({root}/openai/v1/audio/transcriptions)",
     true},
    {"assemblyai_upload_refused", "assemblyai", Audio::recording, std::nullopt,
     ScriptedReply{403, R"({"error":"Authentication error"})"},
     "AssemblyAI (upload) error: HTTP 403 Forbidden — {\"error\":\"Authentication error\"}", true},
};

// Gives the path of the first request a provider makes, which for AssemblyAI is the upload. That
// is why its refusal is reported as the upload step. Names not listed fall through to the OpenAI
// path.
const char* transcription_path(std::string_view provider) {
  if (provider == "groq") return "/groq/openai/v1/audio/transcriptions";
  if (provider == "deepgram") return "/deepgram/v1/listen";
  if (provider == "openrouter") return "/openrouter/api/v1/audio/transcriptions";
  if (provider == "assemblyai") return "/assemblyai/v2/upload";
  return "/openai/v1/audio/transcriptions";
}

void PrintTo(const FailureCase& row, std::ostream* os) { *os << row.name; }

class TranscriptionFailures : public RemoteTranscription,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TranscriptionFailures, ReportOneMessage) {
  const auto& c = GetParam();
  if (c.reply) server_.on("POST", transcription_path(c.provider), *c.reply);
  auto r = request(c.provider);
  r.api_key = c.api_key;
  if (c.base_url) r.base_url = fill(*c.base_url);
  // request() already points at a good recording, so that case changes nothing. The missing file
  // is only named and never created.
  switch (c.audio) {
    case Audio::recording:
      break;
    case Audio::blank_path:
      r.audio_path = "   ";
      break;
    case Audio::missing_file:
      r.audio_path = (temp_.path() / "missing.wav").string();
      break;
    case Audio::empty_file:
      r.audio_path = temp_.write("empty.wav", "");
      break;
    case Audio::folder:
      r.audio_path = temp_.path().string();
      break;
  }

  auto text = transcribe(r);
  ASSERT_FALSE(text.ok()) << *text;
  const std::string expected = fill(c.message);
  // The parser's own words are not fixed here, so the message is compared in two pieces, before
  // and after the hole.
  if (auto hole = expected.find("{parse error}"); hole != std::string::npos) {
    const auto after = expected.substr(hole + std::string_view("{parse error}").size());
    EXPECT_TRUE(text.message().starts_with(expected.substr(0, hole))) << text.message();
    EXPECT_TRUE(text.message().ends_with(after)) << text.message();
    // Strictly longer than both pieces together, so the parser must have added at least one
    // character, and the two matches can't overlap.
    EXPECT_GT(text.message().size(), hole + after.size()) << "the parser says why";
  } else {
    EXPECT_EQ(text.message(), expected);
  }
  // Both the usual key and the one with a line break begin with "sk-test", so this one search
  // covers every row.
  EXPECT_EQ(text.message().find("sk-test"), std::string::npos) << "the key never shows";
  EXPECT_EQ(server_.received().size(), c.sends_request ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, TranscriptionFailures, ::testing::ValuesIn(failure_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// A reply cut between the halves of a surrogate pair keeps its text, with
// the broken character replaced.
TEST_F(RemoteTranscription, ALoneSurrogateInTheReplyIsReplaced) {
  server_.on("POST", transcription_path("openai"),
             ScriptedReply{200, R"({"text": "x\ud800y \ud83c\udfa4 z\udc00"})"});
  auto text = transcribe(request("openai"));
  ASSERT_TRUE(text.ok()) << text.message();
  EXPECT_EQ(*text, "x\uFFFDy \U0001F3A4 z\uFFFD");
}

// ---------------------------------------------------------------------------
// AssemblyAI's upload, create and poll sequence.

struct SequenceCase {
  // Each row scripts the replies of the three steps. A transcript means the call succeeds, and
  // without one the message is compared.
  const char* name;
  std::string upload_reply;
  std::string create_reply;
  std::vector<ScriptedReply> polls;  // the last one repeats
  std::optional<std::string> transcript;
  std::string message;  // when it fails
  // Checked exactly, so stopping early and polling once too often both fail.
  std::size_t expected_polls;
};

// The rows fix the rules of the loop. A completed job with null text gives an empty transcript,
// not a failure. A refused poll ends the call at once without another try. A job that never
// finishes is given up after 120 polls. An id that is a number counts as missing.
const SequenceCase sequence_cases[] = {
    {"completed_after_processing",
     R"({"upload_url":"u"})",
     R"({"id":"t1"})",
     {{200, R"({"status":"queued"})"},
      {200, R"({"status":"processing"})"},
      {200, R"({"status":"completed","text":"Hello world."})"}},
     "Hello world.",
     "",
     3},
    {"completed_without_text",
     R"({"upload_url":"u"})",
     R"({"id":"t1"})",
     {{200, R"({"status":"completed","text":null})"}},
     "",
     "",
     1},
    {"error_with_text",
     R"({"upload_url":"u"})",
     R"({"id":"t1"})",
     {{200, R"({"status":"error","error":"Audio duration is too short."})"}},
     std::nullopt,
     "Audio duration is too short.",
     1},
    {"error_with_empty_text",
     R"({"upload_url":"u"})",
     R"({"id":"t1"})",
     {{200, R"({"status":"error","error":""})"}},
     std::nullopt,
     "",
     1},
    {"error_without_text",
     R"({"upload_url":"u"})",
     R"({"id":"t1"})",
     {{200, R"({"status":"error"})"}},
     std::nullopt,
     "AssemblyAI error",
     1},
    {"never_finishes",
     R"({"upload_url":"u"})",
     R"({"id":"t1"})",
     {{200, R"({"status":"processing"})"}},
     std::nullopt,
     "AssemblyAI polling timed out",
     120},
    {"poll_refused",
     R"({"upload_url":"u"})",
     R"({"id":"t1"})",
     {{200, R"({"status":"queued"})"}, {500, "boom", "text/plain"}},
     std::nullopt,
     "AssemblyAI (poll) error: HTTP 500 Internal Server Error — boom",
     2},
    {"upload_without_url",
     R"({"url":"u"})",
     R"({"id":"t1"})",
     {},
     std::nullopt,
     "AssemblyAI: upload response missing 'upload_url'",
     0},
    {"create_without_id",
     R"({"upload_url":"u"})",
     R"({"id":7})",
     {},
     std::nullopt,
     "AssemblyAI: create response missing transcript 'id'",
     0},
};

void PrintTo(const SequenceCase& row, std::ostream* os) { *os << row.name; }

class AssemblyAiSequence : public RemoteTranscription,
                           public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(AssemblyAiSequence, PollsUntilDecided) {
  const auto& c = GetParam();
  server_.on("POST", "/assemblyai/v2/upload", ScriptedReply{200, c.upload_reply});
  server_.on("POST", "/assemblyai/v2/transcript", ScriptedReply{200, c.create_reply});
  // The handler is stored in the server and the test reads the count afterwards, so both share
  // ownership of it. It is atomic because the server may answer on another thread.
  auto polls = std::make_shared<std::atomic<std::size_t>>(0);
  server_.on("GET", "/assemblyai/v2/transcript/t1", [&c, polls](const ReceivedRequest&) {
    const std::size_t n = (*polls)++;
    // The index stops at the last entry, so with two scripted replies the third poll gets the
    // second one again. The list must not be empty when a poll comes; the two rows with an empty
    // list fail at upload or create, before that.
    return c.polls[std::min(n, c.polls.size() - 1)];
  });

  auto text = transcribe(request("assemblyai"));
  if (c.transcript) {
    ASSERT_TRUE(text.ok()) << text.message();
    EXPECT_EQ(*text, *c.transcript);
  } else {
    ASSERT_FALSE(text.ok()) << *text;
    EXPECT_EQ(text.message(), c.message);
  }
  // Read after the call has returned, when no more polls can be under way. It is checked for
  // failures as well, so the rows that fail at upload or create prove that polling never began.
  EXPECT_EQ(polls->load(), c.expected_polls);
}

INSTANTIATE_TEST_SUITE_P(Table, AssemblyAiSequence, ::testing::ValuesIn(sequence_cases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace bv::stt

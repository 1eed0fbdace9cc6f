// Key tests and balance queries against loopback stand-ins.
#include <gtest/gtest.h>

#include "base/json.hpp"
#include "stt/provider_check.hpp"
#include "support/stand_in_server.hpp"

namespace bv::stt {
namespace {

using testing::ScriptedReply;
using testing::StandInServer;

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains the pattern is not
  // replaced again. The pattern must not be empty, as an empty one is found at every position.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Counts pieces, not bytes: repeat("ü", 799) is 1598 bytes long.
std::string repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// One line per outcome, so that a table row says everything at once.
std::string outcome(const Result<ConnectionTest>& r) {
  if (!r) return "fails: " + r.message();
  // An accepted key that still carries an error gets a text no row expects, so the contradiction
  // fails the test. The fallback for a refusal without an error works the same way.
  if (r->ok) return r->error ? "ok with error?" : "ok";
  return "refused: " + r->error.value_or("(no error)");
}

// Present parts come in a fixed order and each but the error ends in a space, which is why
// expected texts such as "raw=7.5 unit=usd " end in one. Absent parts leave no trace, so a row
// also proves what was not set.
std::string outcome(const Result<Balance>& r) {
  if (!r) return "fails: " + r.message();
  if (!r->supported) return "unsupported";
  std::string out;
  // Printed as JSON, a whole amount keeps its decimal: 6 shows as 6.0.
  if (r->raw) out += "raw=" + Json(*r->raw).dump() + " ";
  if (r->max) out += "max=" + Json(*r->max).dump() + " ";
  if (r->unit) out += "unit=" + *r->unit + " ";
  if (r->error) out += "error: " + *r->error;
  return out;
}

class ProviderCheckTest : public ::testing::Test {
 protected:
  ProviderCheckTest() {
    // "custom" has no default root; its rows bring a base URL or expect to be refused for lack of
    // one.
    roots_ = {{"openai", server_.root("/openai/v1")},
              {"groq", server_.root("/groq/openai/v1")},
              {"deepgram", server_.root("/deepgram/v1")},
              {"openrouter", server_.root("/openrouter/api/v1")},
              {"assemblyai", server_.root("/assemblyai/v2")}};
    // Stopped at once, so that its address refuses connections. root() is still asked for that
    // address afterwards, for the connection_refused rows.
    closed_.stop();
  }

  // Used on base URLs and expected texts alike, so both sides of a comparison name the same port.
  std::string fill(const std::string& text) const {
    return replace_all(replace_all(text, "{root}", server_.root()), "{closed}", closed_.root());
  }

  ProviderCheck check(const char* provider, const std::string& key,
                      const std::optional<std::string>& base_url) const {
    // Stays empty when the row has no base URL: that selects the default root, while a blank or
    // empty text is passed on as given.
    std::optional<std::string> filled;
    if (base_url) filled = fill(*base_url);
    return {provider, key, filled};
  }

  // Each request the stand-in received, as "METHOD target | authorization".
  std::vector<std::string> received() const {
    std::vector<std::string> lines;
    for (const auto& r : server_.received()) {
      // A missing header shows as "-", which no row expects, so a request sent without the key
      // fails the comparison.
      lines.push_back(r.method + " " + r.target + " | " + r.header("Authorization").value_or("-"));
    }
    return lines;
  }

  StandInServer server_;
  StandInServer closed_;
  DefaultRoots roots_;
};

// ---------------------------------------------------------------------------

struct KeyTestCase {
  const char* name;
  const char* provider;
  std::string key;
  // In custom_base_url_trimmed the outer blanks and both closing slashes go, so "
  // {root}/custom/v1//  " leads to /custom/v1/models.
  std::optional<std::string> base_url;  // through fill()
  std::string path;                     // where the reply is scripted
  ScriptedReply reply;
  std::string expected;               // outcome(), through fill()
  std::vector<std::string> requests;  // received(), through fill()
};

// 2 blanks, 197 x, é, € and 799 ü make 1000 characters. The 200th is é, which takes bytes 200 and
// 201, so a cut by bytes would split it; the expected text ends right after it. Must stay above
// the table, which reads it during static initialisation, in order of definition.
const std::string long_body = "  " + repeat("x", 197) + "é€" + repeat("ü", 799);

// 401 and 403 share a wording that carries the status, and 429 counts as refused although its text
// says the key works. Other errors give the status and, if there is a body, its first 200
// characters. Any success is ok whatever the body holds, as the 204 row with HTML scripted shows.
// A missing key, an unknown provider or a custom provider without a base URL is refused before
// anything is sent, whereas a request that cannot be built or sent is a failed Result.
const KeyTestCase key_test_cases[] = {
    // Sent untrimmed (white space at a header's end is not part of its value).
    {"groq_rejects_key",
     "groq",
     " gsk-1",
     std::nullopt,
     "/groq/openai/v1/models",
     ScriptedReply{401, R"({"error":"invalid"})"},
     "refused: Invalid or unauthorized API key (401)",
     {"GET /groq/openai/v1/models | Bearer  gsk-1"}},
    {"openai_forbidden",
     "openai",
     "sk-1",
     std::nullopt,
     "/openai/v1/models",
     ScriptedReply{403, ""},
     "refused: Invalid or unauthorized API key (403)",
     {"GET /openai/v1/models | Bearer sk-1"}},
    {"deepgram_throttled",
     "deepgram",
     "dg-1",
     std::nullopt,
     "/deepgram/v1/projects",
     ScriptedReply{429, "slow down"},
     "refused: Rate limited — key works but throttled",
     {"GET /deepgram/v1/projects | Token dg-1"}},
    {"openrouter_long_error_untrimmed",
     "openrouter",
     "or-1",
     std::nullopt,
     "/openrouter/api/v1/auth/key",
     ScriptedReply{500, long_body, "text/plain"},
     "refused: HTTP 500: " + long_body.substr(0, 2 + 197) + "é",
     {"GET /openrouter/api/v1/auth/key | Bearer or-1"}},
    {"not_found_without_body",
     "openai",
     "sk-1",
     std::nullopt,
     "/openai/v1/models",
     ScriptedReply{404, "", "text/plain"},
     "refused: HTTP 404",
     {"GET /openai/v1/models | Bearer sk-1"}},
    {"assemblyai_accepts",
     "assemblyai",
     "aai-1",
     std::nullopt,
     "/assemblyai/v2/transcript",
     ScriptedReply{200, R"({"transcripts":[]})"},
     "ok",
     {"GET /assemblyai/v2/transcript?limit=1 | aai-1"}},
    {"success_body_not_examined",
     "openai",
     "sk-1",
     std::nullopt,
     "/openai/v1/models",
     ScriptedReply{204, "<html>", "text/html"},
     "ok",
     {"GET /openai/v1/models | Bearer sk-1"}},
    {"deepgram_uses_base_url",
     "deepgram",
     "dg-1",
     "{root}/mirror/v1/",
     "/mirror/v1/projects",
     ScriptedReply{200, "{}"},
     "ok",
     {"GET /mirror/v1/projects | Token dg-1"}},
    {"custom_base_url_trimmed",
     "custom",
     "c-1",
     "  {root}/custom/v1//  ",
     "/custom/v1/models",
     ScriptedReply{200, "{}"},
     "ok",
     {"GET /custom/v1/models | Bearer c-1"}},
    {"custom_without_base_url",
     "custom",
     "c-1",
     std::nullopt,
     "",
     {},
     "refused: No Base URL set",
     {}},
    {"custom_blank_base_url", "custom", "c-1", "  ", "", {}, "refused: No Base URL set", {}},
    {"blank_key", "openai", " \t ", std::nullopt, "", {}, "refused: No API key provided", {}},
    {"unknown_provider",
     "whisperx",
     "k",
     std::nullopt,
     "",
     {},
     "refused: Unknown provider: whisperx",
     {}},
    {"empty_base_url_is_an_empty_root", "openai", "sk-1", "", "", {}, "fails: builder error", {}},
    {"connection_refused",
     "groq",
     "gsk-1",
     "{closed}/v1",
     "",
     {},
     "fails: error sending request for url ({closed}/v1/models)",
     {}},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type.
void PrintTo(const KeyTestCase& row, std::ostream* os) { *os << row.name; }

// The shared fixture takes no parameter itself, which lets each table add its own row type.
class KeyTest : public ProviderCheckTest, public ::testing::WithParamInterface<KeyTestCase> {};

TEST_P(KeyTest, AnswersAsTheServiceDid) {
  const auto& c = GetParam();
  // Has to be scripted before the call below, which sends its request at once.
  if (!c.path.empty()) server_.on("GET", c.path, c.reply);
  auto result = test_provider_connection(check(c.provider, c.key, c.base_url), roots_);
  EXPECT_EQ(outcome(result), fill(c.expected));
  std::vector<std::string> expected_requests;
  for (const auto& r : c.requests) expected_requests.push_back(fill(r));
  // Compares number and order as well, so one request too many fails, and an empty list proves
  // that nothing was sent.
  EXPECT_EQ(received(), expected_requests);
}

// The row's name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, KeyTest, ::testing::ValuesIn(key_test_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------

struct Route {
  std::string method_path;  // "GET /path"
  ScriptedReply reply;
};

struct BalanceCase {
  const char* name;
  const char* provider;
  std::string key;
  std::optional<std::string> base_url;
  // Deepgram takes two steps: the project list gives the id p-1, which goes into the path of the
  // balances request. An error or an empty list in the first step ends the query there, so those
  // rows script one route only.
  std::vector<Route> routes;
  // Deepgram amounts are added up: 5 + 2.5 = 7.5, with "junk" and the entry without an amount left
  // out. The unit is the last one given as text, so the number 7 does not replace usd, and eur
  // stands although a third entry has no unit. An empty list gives 0.0 usd, but balances that are
  // no list are an error.
  std::string expected;               // outcome(), through fill()
  // Compared without fill(), so these lines cannot use the placeholders.
  std::vector<std::string> requests;  // received()
};

// Defined above the table for the same reason as long_body: the rows copy it while they are
// initialised.
const std::string projects = R"({"projects":[{"project_id":"p-1","name":"Mine"}]})";

// OpenRouter is asked for credits first, and what is left never drops below zero: 20 - 5.5 = 14.5,
// but 1 - 2 gives 0.0. If credits answer with 401, 403, 404, something other than JSON or no
// usable numbers, the key's own limit is asked for: limit 10 with usage 12.5 gives 0.0 of 10.0,
// and limit_remaining 3 without a limit gives 3.0 and no max. Deepgram has no such second source,
// so a success that is not JSON fails its query.
const BalanceCase balance_cases[] = {
    {"deepgram_sums_balances",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {200, projects}},
      {"GET /deepgram/v1/projects/p-1/balances",
       {200, R"({"balances":[{"amount":5,"units":"usd"},{"amount":2.5},"junk",{"units":7}]})"}}},
     "raw=7.5 unit=usd ",
     {"GET /deepgram/v1/projects | Token dg-1",
      "GET /deepgram/v1/projects/p-1/balances | Token dg-1"}},
    {"deepgram_unit_of_last_entry_with_one",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {200, projects}},
      {"GET /deepgram/v1/projects/p-1/balances",
       {200,
        R"({"balances":[{"amount":1,"units":"usd"},{"amount":2,"units":"eur"},{"amount":3}]})"}}},
     "raw=6.0 unit=eur ",
     {"GET /deepgram/v1/projects | Token dg-1",
      "GET /deepgram/v1/projects/p-1/balances | Token dg-1"}},
    {"deepgram_empty_balances",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {200, projects}},
      {"GET /deepgram/v1/projects/p-1/balances", {200, R"({"balances":[]})"}}},
     "raw=0.0 unit=usd ",
     {"GET /deepgram/v1/projects | Token dg-1",
      "GET /deepgram/v1/projects/p-1/balances | Token dg-1"}},
    {"deepgram_no_project",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {200, R"({"projects":[]})"}}},
     "error: No Deepgram project found",
     {"GET /deepgram/v1/projects | Token dg-1"}},
    {"deepgram_no_balances",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {200, projects}},
      {"GET /deepgram/v1/projects/p-1/balances", {200, R"({"balances":{}})"}}},
     "error: Balance unavailable",
     {"GET /deepgram/v1/projects | Token dg-1",
      "GET /deepgram/v1/projects/p-1/balances | Token dg-1"}},
    {"deepgram_unauthorized",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {401, "{}"}}},
     "error: Invalid or unauthorized API key",
     {"GET /deepgram/v1/projects | Token dg-1"}},
    {"deepgram_balances_forbidden",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {200, projects}},
      {"GET /deepgram/v1/projects/p-1/balances", {403, "{}"}}},
     "error: Invalid or unauthorized API key",
     {"GET /deepgram/v1/projects | Token dg-1",
      "GET /deepgram/v1/projects/p-1/balances | Token dg-1"}},
    {"deepgram_throttled",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {429, "{}"}}},
     "error: Rate limited — try again shortly",
     {"GET /deepgram/v1/projects | Token dg-1"}},
    {"deepgram_server_error",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {500, repeat("x", 1000), "text/plain"}}},
     "error: HTTP 500",
     {"GET /deepgram/v1/projects | Token dg-1"}},
    {"deepgram_success_not_json",
     "deepgram",
     "dg-1",
     std::nullopt,
     {{"GET /deepgram/v1/projects", {200, "<html></html>", "text/html"}}},
     "fails: error decoding response body for url ({root}/deepgram/v1/projects)",
     {"GET /deepgram/v1/projects | Token dg-1"}},
    {"deepgram_uses_base_url",
     "deepgram",
     "dg-1",
     "{root}/mirror/v1",
     {{"GET /mirror/v1/projects", {401, "{}"}}},
     "error: Invalid or unauthorized API key",
     {"GET /mirror/v1/projects | Token dg-1"}},
    {"openrouter_credits",
     "openrouter",
     "or-1",
     std::nullopt,
     {{"GET /openrouter/api/v1/credits",
       {200, R"({"data":{"total_credits":20,"total_usage":5.5}})"}}},
     "raw=14.5 max=20.0 unit=usd ",
     {"GET /openrouter/api/v1/credits | Bearer or-1"}},
    {"openrouter_credits_overspent",
     "openrouter",
     "or-1",
     std::nullopt,
     {{"GET /openrouter/api/v1/credits", {200, R"({"data":{"total_credits":1,"total_usage":2}})"}}},
     "raw=0.0 max=1.0 unit=usd ",
     {"GET /openrouter/api/v1/credits | Bearer or-1"}},
    {"openrouter_credits_404_then_key_limit",
     "openrouter",
     "or-1",
     std::nullopt,
     {{"GET /openrouter/api/v1/credits", {404, "{}"}},
      {"GET /openrouter/api/v1/key", {200, R"({"data":{"limit":10,"usage":12.5}})"}}},
     "raw=0.0 max=10.0 unit=usd ",
     {"GET /openrouter/api/v1/credits | Bearer or-1", "GET /openrouter/api/v1/key | Bearer or-1"}},
    {"openrouter_credits_not_json_then_limit_remaining",
     "openrouter",
     "or-1",
     std::nullopt,
     {{"GET /openrouter/api/v1/credits", {200, "<html>", "text/html"}},
      {"GET /openrouter/api/v1/key",
       {200, R"({"data":{"limit":null,"limit_remaining":3,"usage":1}})"}}},
     "raw=3.0 unit=usd ",
     {"GET /openrouter/api/v1/credits | Bearer or-1", "GET /openrouter/api/v1/key | Bearer or-1"}},
    {"openrouter_credits_without_numbers_then_negative_remaining",
     "openrouter",
     "or-1",
     std::nullopt,
     {{"GET /openrouter/api/v1/credits", {200, R"({"data":{"total_credits":"5"}})"}},
      {"GET /openrouter/api/v1/key",
       {200, R"({"data":{"limit":4,"limit_remaining":-1,"usage":5}})"}}},
     "raw=0.0 max=4.0 unit=usd ",
     {"GET /openrouter/api/v1/credits | Bearer or-1", "GET /openrouter/api/v1/key | Bearer or-1"}},
    {"openrouter_no_limit",
     "openrouter",
     "or-1",
     std::nullopt,
     {{"GET /openrouter/api/v1/credits", {403, "{}"}},
      {"GET /openrouter/api/v1/key", {200, R"({"data":{"limit":null,"usage":12.5}})"}}},
     "error: No spend limit on this key — see the OpenRouter dashboard",
     {"GET /openrouter/api/v1/credits | Bearer or-1", "GET /openrouter/api/v1/key | Bearer or-1"}},
    {"openrouter_key_unauthorized",
     "openrouter",
     "or-1",
     std::nullopt,
     {{"GET /openrouter/api/v1/credits", {401, "{}"}}, {"GET /openrouter/api/v1/key", {401, "{}"}}},
     "error: Invalid or unauthorized API key",
     {"GET /openrouter/api/v1/credits | Bearer or-1", "GET /openrouter/api/v1/key | Bearer or-1"}},
    {"assemblyai_unsupported", "assemblyai", "aai-1", std::nullopt, {}, "unsupported", {}},
    {"blank_key", "deepgram", "  ", std::nullopt, {}, "error: No API key provided", {}},
    {"empty_base_url_is_an_empty_root", "deepgram", "dg-1", "", {}, "fails: builder error", {}},
    {"connection_refused",
     "deepgram",
     "dg-1",
     "{closed}/v1",
     {},
     "fails: error sending request for url ({closed}/v1/projects)",
     {}},
};

// Without this, GoogleTest would print a failing row as raw bytes.
void PrintTo(const BalanceCase& row, std::ostream* os) { *os << row.name; }

class BalanceQuery : public ProviderCheckTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(BalanceQuery, ReadsWhatIsLeft) {
  const auto& c = GetParam();
  for (const auto& route : c.routes) {
    // Split at the first space, so method_path needs one: "GET /mirror/v1/projects" gives "GET"
    // and "/mirror/v1/projects".
    const auto space = route.method_path.find(' ');
    server_.on(route.method_path.substr(0, space), route.method_path.substr(space + 1),
               route.reply);
  }
  auto result = fetch_provider_balance(check(c.provider, c.key, c.base_url), roots_);
  EXPECT_EQ(outcome(result), fill(c.expected));
  // The order matters here: credits before key, and projects before balances.
  EXPECT_EQ(received(), c.requests);
}

INSTANTIATE_TEST_SUITE_P(Table, BalanceQuery, ::testing::ValuesIn(balance_cases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace bv::stt

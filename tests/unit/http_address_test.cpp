#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "http/body_text.hpp"
#include "http/outside_address.hpp"
#include "http/status_text.hpp"
#include "http/time_limit.hpp"
#include "http/url.hpp"

namespace bv::http {
namespace {

TEST(HttpStatusText, CodeAndStandardPhrase) {
  EXPECT_EQ(status_text(200), "200 OK");
  EXPECT_EQ(status_text(401), "401 Unauthorized");
  EXPECT_EQ(status_text(429), "429 Too Many Requests");
  EXPECT_EQ(status_text(511), "511 Network Authentication Required");
  EXPECT_EQ(status_text(299), "299 <unknown status code>");
  EXPECT_EQ(status_text(599), "599 <unknown status code>");
}

struct AddressCase {
  const char* address;
  bool loopback;
};

void PrintTo(const AddressCase& row, std::ostream* os) { *os << row.address; }

class HttpLoopbackOverride : public ::testing::TestWithParam<AddressCase> {};

// An override is honoured only for these; everything else keeps the
// built-in https address.
TEST_P(HttpLoopbackOverride, HonouredOnlyForThisMachine) {
  const auto& c = GetParam();
  EXPECT_EQ(is_loopback_address(c.address), c.loopback);
  EXPECT_EQ(choose_outside_address("https://api.example.com/v1", std::string(c.address)),
            c.loopback ? c.address : "https://api.example.com/v1");
}

INSTANTIATE_TEST_SUITE_P(Table, HttpLoopbackOverride,
                         ::testing::Values(AddressCase{"http://127.0.0.1:8080/v1", true},
                                           AddressCase{"https://127.45.6.7/openai/v1", true},
                                           AddressCase{"http://localhost:9/v2", true},
                                           AddressCase{"http://LocalHost/v1", true},
                                           AddressCase{"http://[::1]:8080/v1", true},
                                           AddressCase{"http://127.1:8080/v1", true},
                                           AddressCase{"http://0x7f000001/v1", true},
                                           AddressCase{"http://128.0.0.1/v1", false},
                                           AddressCase{"http://10.0.0.1/v1", false},
                                           AddressCase{"http://127.0.0.1.example.com/v1", false},
                                           AddressCase{"http://127.0.0.1@example.com/v1", false},
                                           AddressCase{"http://example.com/127.0.0.1", false},
                                           AddressCase{"http://localhost.example.com/v1", false},
                                           AddressCase{"http://[::2]/v1", false},
                                           AddressCase{"ftp://127.0.0.1/v1", false},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"127.0.0.1:8080/v1", false},
                                           AddressCase{"", false}));

TEST(HttpOutsideAddress, NoOverrideKeepsBuiltIn) {
  EXPECT_EQ(choose_outside_address("https://api.example.com/v1", std::nullopt),
            "https://api.example.com/v1");
}

struct TimeLimitCase {
  const char* url;
  std::optional<std::string> override_value;
  long long expected_ms;
};

void PrintTo(const TimeLimitCase& row, std::ostream* os) {
  *os << row.url << " with " << row.override_value.value_or("no override");
}

class HttpTimeLimit : public ::testing::TestWithParam<TimeLimitCase> {};

// A loopback request may run under a shorter limit; any other request, or
// an override that is not a shorter whole number of milliseconds, keeps the
// built-in limit.
TEST_P(HttpTimeLimit, ShortenedOnlyForThisMachine) {
  const auto& c = GetParam();
  EXPECT_EQ(choose_time_limit(std::chrono::seconds(120), c.url, c.override_value).count(),
            c.expected_ms);
}

constexpr long long built_in_ms = 120'000;

INSTANTIATE_TEST_SUITE_P(
    Table, HttpTimeLimit,
    ::testing::Values(TimeLimitCase{"http://127.0.0.1:8080/v1/listen?model=nova-2", "5000", 5000},
                      TimeLimitCase{"https://127.45.6.7/v1", "1", 1},
                      TimeLimitCase{"http://localhost:9/v2/upload", "120000", 120'000},
                      TimeLimitCase{"http://[::1]:8080/v1", "2500", 2500},
                      TimeLimitCase{"https://api.deepgram.com/v1/listen", "5000", built_in_ms},
                      TimeLimitCase{"http://10.0.0.1/v1", "5000", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1.example.com/v1", "5000", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1@example.com/v1", "5000", built_in_ms},
                      TimeLimitCase{"", "5000", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", std::nullopt, built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", "", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", "0", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", "-5000", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", "120001", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", "99999999999999999999",
                                    built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", "5s", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", " 5000", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", "+5000", built_in_ms},
                      TimeLimitCase{"http://127.0.0.1:8080/v1", "2.5", built_in_ms}));

TEST(HttpParseAddress, ShownWithoutPasswordAndOnlyHttp) {
  auto a = parse_address("  https://user:secret@Example.com/v1/models \n");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->url, "https://user:secret@Example.com/v1/models");
  EXPECT_EQ(a->shown, "https://user@Example.com/v1/models");
  EXPECT_EQ(a->host, "example.com");
  EXPECT_FALSE(parse_address("/models"));
  EXPECT_FALSE(parse_address("file:///etc/passwd"));
  EXPECT_EQ(parse_address("http://h/listen?model=nova 2&language=é")->url,
            "http://h/listen?model=nova+2&language=%c3%a9");
}

TEST(HttpBodyText, InvalidUtf8BecomesReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(body_text("plain é € 𝄞"), "plain é € 𝄞");
  EXPECT_EQ(body_text("a\xFF"
                      "b"),
            "a" + fffd + "b");
  EXPECT_EQ(body_text("\xE2\x82"), fffd);                    // cut-off "€": one replacement
  EXPECT_EQ(body_text("\xC0\xAF"), fffd + fffd);             // overlong form
  EXPECT_EQ(body_text("\xED\xA0\x80"), fffd + fffd + fffd);  // surrogate
}

}  // namespace
}  // namespace bv::http

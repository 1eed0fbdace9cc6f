#include "text/json_surrogates.hpp"

#include <gtest/gtest.h>

namespace bv::text {
namespace {

TEST(JsonSurrogates, OnlyLoneSurrogateEscapesInsideStringsAreReplaced) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("x\ud800y")", R"("x\ufffdy")"},
      {R"("\udc00")", R"("\ufffd")"},
      {R"("\uD83D")", R"("\ufffd")"},
      {R"("\ud83c\udfa4")", R"("\ud83c\udfa4")"},  // a pair stays
      {R"("\ud800\ud800\udc00")", R"("\ufffd\ud800\udc00")"},
      {R"("\\ud800")", R"("\\ud800")"},  // a backslash, then letters
      {R"("\"\ud800")", R"("\"\ufffd")"},
      {R"("\u00e9\n")", R"("\u00e9\n")"},
      {R"({"a": 1} \ud800)", R"({"a": 1} \ud800)"},  // outside a string: left for the parser
      {R"("cut \ud8)", R"("cut \ud8)"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(with_lone_surrogates_replaced(in), out) << in;
}

}  // namespace
}  // namespace bv::text

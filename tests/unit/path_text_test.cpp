#include "text/path_text.hpp"

#include <gtest/gtest.h>

namespace bv::text {
namespace {

struct PathCase {
  const char* name;
  std::string utf8;
  std::string file_name;  // what the last component reads back as
};

void PrintTo(const PathCase& row, std::ostream* os) { *os << row.name; }

class PathText : public ::testing::TestWithParam<PathCase> {};

// The program's text names the same file the system sees, byte for byte:
// nothing is re-encoded on the way in or out.
TEST_P(PathText, CrossesWithoutChange) {
  const auto& c = GetParam();
  const std::filesystem::path path = path_of_utf8(c.utf8);
  EXPECT_EQ(utf8_of(path), c.utf8);
  EXPECT_EQ(path.native(), c.utf8);
  EXPECT_EQ(utf8_of(path.filename()), c.file_name);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PathText,
    ::testing::Values(PathCase{"ascii", "/data/recordings/a.wav", "a.wav"},
                      PathCase{"accents_and_emoji",
                               "/home/zo\xC3\xAB/\xE2\x82\xAC \xF0\x9F\x8E\xA4.wav",
                               "\xE2\x82\xAC \xF0\x9F\x8E\xA4.wav"},
                      // A Linux file name may hold bytes that are not UTF-8; a program
                      // launched from such a path must get them back exactly.
                      PathCase{"not_utf8", "/tmp/\xFF\xFE/whisper-cli", "whisper-cli"},
                      PathCase{"relative", "models/ggml-base.bin", "ggml-base.bin"},
                      PathCase{"empty", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace bv::text

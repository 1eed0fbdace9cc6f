// The autostart entry, written where the desktop looks for it and checked
// by the desktop's own validator.
#include "platform/login_start.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/scoped_env.hpp"
#include "support/temp_dir.hpp"

namespace bv {
namespace {

// The id also gives the file its name, the id followed by .desktop, which is what both tests look
// for.
platform::LoginStartEntry entry() {
  return {.id = "dev.quorbentide.voice",
          .name = "Borvanta Voice",
          .comment = "Speech-to-text companion to Borvanta",
          .icon = "dev.quorbentide.voice",
          .arguments = {"--hidden"}};
}

TEST(LoginStart, TheEntryIsWrittenValidAndRemoved) {
  testing::TempDir config;
  // Moves the autostart folder into the temporary one, so the entries of the user running the test
  // are not touched.
  testing::ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string());
  const auto file = config.path() / "autostart" / "dev.quorbentide.voice.desktop";

  EXPECT_FALSE(platform::login_start_enabled(entry()));
  ASSERT_TRUE(platform::enable_login_start(entry()));
  ASSERT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_TRUE(platform::login_start_enabled(entry()));

  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The entry has to start the running program, which here is the test binary itself. Program and
  // argument are each in quotes of their own, so a space in the path does not split it.
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_NE(text.str().find("Exec=\"" + exe + "\" \"--hidden\"\n"), std::string::npos)
      << text.str();
  // The result is 0 only if the validator is installed and accepts the file.
  const std::string validate = "desktop-file-validate '" + file.string() + "'";
  EXPECT_EQ(std::system(validate.c_str()), 0) << text.str();

  // Written again over itself, then removed; removing none is no failure.
  ASSERT_TRUE(platform::enable_login_start(entry()));
  ASSERT_TRUE(platform::disable_login_start(entry()));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_TRUE(platform::disable_login_start(entry()));
  // No partly written file may stay behind under the .part name.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".part"));
}

TEST(LoginStart, WithoutAConfigFolderTheHomeOneIsUsed) {
  testing::TempDir home;
  // No value means the variable is unset, which makes .config under HOME the folder to use.
  testing::ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  testing::ScopedEnv home_env("HOME", home.path().string());
  ASSERT_TRUE(platform::enable_login_start(entry()));
  EXPECT_TRUE(std::filesystem::is_regular_file(home.path() / ".config" / "autostart" /
                                               "dev.quorbentide.voice.desktop"));
}

}  // namespace
}  // namespace bv

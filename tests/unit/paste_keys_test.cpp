/*
 * Checks which key combination pastes into a window, and how the user's own rules for it are read.
 * paste_keys_for looks at the window's class names and a list of rules, and parse_paste_key_rules
 * makes that list from text with one rule a line. Each rule ends in a key name of the kind that
 * parse_paste_keys reads and paste_keys_name writes.
 */
#include "paste/paste_keys.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bv::paste {
namespace {

// With no rules, only the built-in list decides. A window without a class, or with an unknown one,
// gets Ctrl+V.
TEST(PasteKeysFor, TerminalsByTheirWindowClass) {
  struct Row {
    std::vector<std::string> classes;  // WM_CLASS as the window sets it
    PasteKeys keys;
  };
  const Row rows[] = {
      {{"gedit", "Gedit"}, PasteKeys::ctrl_v},
      {{}, PasteKeys::ctrl_v},
      {{"xterm", "XTerm"}, PasteKeys::shift_insert},
      {{"urxvt", "URxvt"}, PasteKeys::shift_insert},
      {{"gnome-terminal-server", "Gnome-terminal"}, PasteKeys::ctrl_shift_v},
      {{"konsole", "konsole"}, PasteKeys::ctrl_shift_v},
      {{"xfce4-terminal", "Xfce4-terminal"}, PasteKeys::ctrl_shift_v},
      {{"tilix", "Tilix"}, PasteKeys::ctrl_shift_v},
      {{"terminator", "Terminator"}, PasteKeys::ctrl_shift_v},
      {{"Alacritty", "Alacritty"}, PasteKeys::ctrl_shift_v},
      {{"kitty", "kitty"}, PasteKeys::ctrl_shift_v},
      {{"org.wezfurlong.wezterm", "org.wezfurlong.wezterm"}, PasteKeys::ctrl_shift_v},
      {{"foot", "foot"}, PasteKeys::ctrl_shift_v},
      {{"mate-terminal", "Mate-terminal"}, PasteKeys::ctrl_shift_v},
      // Windows' console hosts paste with Ctrl+V themselves.
      {{"ConsoleWindowClass"}, PasteKeys::ctrl_v},
      {{"CASCADIA_HOSTING_WINDOW_CLASS"}, PasteKeys::ctrl_v},
      // A name that only contains a known one is another program.
      {{"xterm-launcher-settings"}, PasteKeys::ctrl_v},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(paste_keys_for(row.classes, {}), row.keys)
        << (row.classes.empty() ? "(none)" : row.classes.back());
  }
}

TEST(PasteKeysFor, TheUsersRulesComeFirst) {
  // Rules ignore case, so "XTERM" matches "xterm" and overrides its built-in Shift+Insert. "kitty"
  // matches no rule and falls back to the built-in list.
  const std::vector<PasteKeyRule> rules{{"XTERM", PasteKeys::ctrl_shift_v},
                                        {"MyTerm", PasteKeys::shift_insert}};
  EXPECT_EQ(paste_keys_for(std::vector<std::string>{"xterm", "XTerm"}, rules),
            PasteKeys::ctrl_shift_v);
  EXPECT_EQ(paste_keys_for(std::vector<std::string>{"myterm"}, rules), PasteKeys::shift_insert);
  EXPECT_EQ(paste_keys_for(std::vector<std::string>{"kitty"}, rules), PasteKeys::ctrl_shift_v);
}

TEST(ParsePasteKeyRules, OneRuleALine) {
  // Blank lines, outer spaces and the "\r" are skipped. The last "=" divides a line, so
  // "weird=name = Shift+Insert" names the class "weird=name".
  auto rules = parse_paste_key_rules(
      "myterm = Ctrl+Shift+V\n\n  Emacs=ctrl+v \r\nweird=name = Shift+Insert\n");
  ASSERT_TRUE(rules.ok()) << rules.message();
  ASSERT_EQ(rules->size(), 3u);
  EXPECT_EQ((*rules)[0].window_class, "myterm");
  EXPECT_EQ((*rules)[0].keys, PasteKeys::ctrl_shift_v);
  EXPECT_EQ((*rules)[1].window_class, "Emacs");
  EXPECT_EQ((*rules)[1].keys, PasteKeys::ctrl_v);
  EXPECT_EQ((*rules)[2].window_class, "weird=name");
  EXPECT_EQ((*rules)[2].keys, PasteKeys::shift_insert);
  EXPECT_TRUE(parse_paste_key_rules("")->empty());
}

TEST(ParsePasteKeyRules, RefusesWhatIsNotARule) {
  // No "=", no class, an unknown key name, and a bad line after a good one: a single bad line
  // refuses the whole text.
  for (const char* text : {"myterm", "= Ctrl+V", "myterm = Alt+V", "a = Ctrl+V\nbroken"}) {
    auto rules = parse_paste_key_rules(text);
    ASSERT_FALSE(rules.ok()) << text;
    EXPECT_NE(rules.message().find("not a paste key rule"), std::string::npos) << rules.message();
  }
}

TEST(PasteKeysName, ReadsBackWhatItWrites) {
  for (PasteKeys keys : {PasteKeys::ctrl_v, PasteKeys::ctrl_shift_v, PasteKeys::shift_insert}) {
    EXPECT_EQ(parse_paste_keys(paste_keys_name(keys)), keys);
  }
}

}  // namespace
}  // namespace bv::paste

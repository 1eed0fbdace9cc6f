// The program's life on the desktop, without one: its command line, the
// clean end, and what the tray icon shows and does.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lifecycle/command_line.hpp"
#include "lifecycle/program_end.hpp"
#include "lifecycle/tray_model.hpp"
#include "lifecycle/tray_presenter.hpp"
#include "platform/fake/fake.events.hpp"
#include "platform/fake/fake.ui_thread.hpp"

namespace bv::lifecycle {
namespace {

using platform::InstanceRequest;
using Kind = CommandLine::Kind;

struct LineCase {
  const char* name;
  std::vector<std::string_view> arguments;
  std::optional<Kind> kind;  // nullopt: refused
  InstanceRequest request = InstanceRequest::show;
  bool hidden = false;
};

TEST(CommandLine, ReadsEachRequestAndRefusesWhatItDoesNotKnow) {
  const std::vector<LineCase> cases = {
      {"nothing shows the window", {}, Kind::launch},
      {"toggle", {"--toggle"}, Kind::launch, InstanceRequest::toggle_dictation},
      {"start", {"--start"}, Kind::launch, InstanceRequest::start_dictation},
      {"stop", {"--stop"}, Kind::launch, InstanceRequest::stop_dictation},
      {"show", {"--show"}, Kind::launch, InstanceRequest::show},
      {"quit", {"--quit"}, Kind::launch, InstanceRequest::quit},
      {"hidden at login", {"--hidden"}, Kind::launch, InstanceRequest::show, true},
      {"hidden with a request",
       {"--hidden", "--start"},
       Kind::launch,
       InstanceRequest::start_dictation,
       true},
      {"the same request twice",
       {"--toggle", "--toggle"},
       Kind::launch,
       InstanceRequest::toggle_dictation},
      {"hotkey press", {"--hotkey", "press"}, Kind::launch, InstanceRequest::hotkey_press},
      {"hotkey release", {"--hotkey", "release"}, Kind::launch, InstanceRequest::hotkey_release},
      {"hotkey toggle is the toggle",
       {"--hotkey", "toggle"},
       Kind::launch,
       InstanceRequest::toggle_dictation},
      {"hotkey without its edge", {"--hotkey"}, std::nullopt},
      {"hotkey with an edge it does not know", {"--hotkey", "down"}, std::nullopt},
      {"hotkey press and release at once",
       {"--hotkey", "press", "--hotkey", "release"},
       std::nullopt},
      {"help wins", {"--bogus", "--help"}, std::nullopt},
      {"help", {"--toggle", "-h"}, Kind::help},
      {"version", {"--version"}, Kind::version},
      {"two requests", {"--start", "--stop"}, std::nullopt},
      {"unknown option", {"--bogus"}, std::nullopt},
      {"a path is no option", {"/tmp/file.wav"}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto line = parse_command_line(c.arguments);
    ASSERT_EQ(line.ok(), c.kind.has_value()) << (line ? "" : line.message());
    if (!line) continue;
    EXPECT_EQ(line->kind, *c.kind);
    if (line->kind != Kind::launch) continue;
    EXPECT_EQ(line->launch.request, c.request);
    EXPECT_EQ(line->launch.hidden, c.hidden);
  }
  EXPECT_EQ(parse_command_line({"--start", "--stop"}).message(),
            "--start and --stop cannot be given together");
  EXPECT_EQ(parse_command_line({"--bogus"}).message(), "unknown option: --bogus");
}

TEST(CommandLine, OnlyRequestsForARunningProgramLeaveNoneStarted) {
  EXPECT_FALSE(starts_instance_when_none_runs(InstanceRequest::stop_dictation));
  EXPECT_FALSE(starts_instance_when_none_runs(InstanceRequest::quit));
  EXPECT_FALSE(starts_instance_when_none_runs(InstanceRequest::hotkey_press));
  EXPECT_FALSE(starts_instance_when_none_runs(InstanceRequest::hotkey_release));
  EXPECT_TRUE(starts_instance_when_none_runs(InstanceRequest::toggle_dictation));
  EXPECT_TRUE(starts_instance_when_none_runs(InstanceRequest::start_dictation));
  EXPECT_TRUE(starts_instance_when_none_runs(InstanceRequest::show));
  for (const char* option :
       {"--toggle", "--start", "--stop", "--show", "--quit", "--hotkey", "--hidden"}) {
    EXPECT_NE(help_text().find(option), std::string::npos) << option;
  }
}

class ProgramEndTest : public ::testing::Test {
 protected:
  static constexpr std::chrono::milliseconds pages_time{300};
  platform::fake::ManualUiThread ui_;
  platform::fake::RecordingEventSink events_;
  std::vector<int> loop_ends_;
  int process_ends_ = 0;
  bool loop_can_end_ = true;
  ProgramEnd end_{events_,
                  ui_,
                  {.end_loop =
                       [this](int code) {
                         loop_ends_.push_back(code);
                         return loop_can_end_;
                       },
                   .end_process = [this] { ++process_ends_; }},
                  pages_time};
};

TEST_F(ProgramEndTest, ThePagesAreToldAndGivenTheirTimeBeforeTheLoopEndsWithZero) {
  end_.begin();
  ASSERT_EQ(events_.events().size(), 1u);
  EXPECT_EQ(events_.events()[0].first, "app:exiting");
  ui_.advance(pages_time - std::chrono::milliseconds(1));
  ui_.run_posted();
  EXPECT_TRUE(loop_ends_.empty());

  // A second signal, or "quit" on top of it, cuts nothing short.
  end_.begin();
  ui_.advance(std::chrono::milliseconds(1));
  ui_.run_posted();
  EXPECT_EQ(loop_ends_, std::vector<int>{0});
  EXPECT_EQ(events_.events().size(), 1u);
  EXPECT_EQ(ui_.timed(), 0u);
  EXPECT_EQ(process_ends_, 0);
}

TEST_F(ProgramEndTest, ALoopThatCannotBeAskedEndsTheProcess) {
  loop_can_end_ = false;
  end_.begin();
  ui_.advance(pages_time);
  ui_.run_posted();
  EXPECT_EQ(process_ends_, 1);
}

TEST(TrayModel, TheMenuFollowsTheStateAndTheModeAndEachItemDoesWhatItSays) {
  const TrayTexts texts;
  auto idle = tray_menu(texts, DictationState::idle, TranscriptionMode::cloud);
  auto recording = tray_menu(texts, DictationState::recording, TranscriptionMode::cloud);
  EXPECT_EQ(idle[0].label, "Start dictation");
  EXPECT_EQ(recording[0].label, "Stop dictation");
  std::vector<std::pair<std::string, std::optional<TrayAction>>> found;
  for (const auto& item : idle) found.emplace_back(item.label, tray_action(item.id));
  EXPECT_EQ(found, (std::vector<std::pair<std::string, std::optional<TrayAction>>>{
                       {"Start dictation", TrayAction::toggle_dictation},
                       {"Show window", TrayAction::show_window},
                       {"", std::nullopt},
                       {"Local transcription", TrayAction::use_local},
                       {"Cloud transcription", TrayAction::use_cloud},
                       {"", std::nullopt},
                       {"Quit", TrayAction::quit}}));
  EXPECT_FALSE(idle[3].checked);
  EXPECT_TRUE(idle[4].checked);
  EXPECT_EQ(tray_action(0), std::nullopt);
  EXPECT_EQ(tray_action(99), std::nullopt);
}

TEST(TrayModel, EachStateHasAnIconOfItsOwnAtEverySize) {
  std::set<std::vector<std::uint32_t>> pictures;
  for (auto state : {DictationState::idle, DictationState::recording, DictationState::transcribing,
                     DictationState::error}) {
    auto look = tray_look(TrayTexts{}, state, "Borvanta Voice");
    ASSERT_FALSE(look.icon.empty());
    for (const auto& image : look.icon) {
      ASSERT_EQ(image.argb.size(), static_cast<std::size_t>(image.width * image.height));
      // A disc: clear corners, a solid middle.
      EXPECT_EQ(image.argb.front() >> 24, 0u);
      EXPECT_EQ(image.argb.back() >> 24, 0u);
      EXPECT_EQ(image.argb[image.argb.size() / 2 + image.width / 4] >> 24, 0xFFu);
    }
    pictures.insert(look.icon.back().argb);
  }
  EXPECT_EQ(pictures.size(), 4u);
}

TEST(TrayModel, ThePagesNamesOfStatesAndModes) {
  EXPECT_EQ(dictation_state_named("processing"), DictationState::transcribing);
  EXPECT_EQ(dictation_state_named("recording"), DictationState::recording);
  EXPECT_EQ(dictation_state_named("Recording"), std::nullopt);
  EXPECT_EQ(transcription_mode_named("cloud"), TranscriptionMode::cloud);
  EXPECT_EQ(transcription_mode_named(""), std::nullopt);
}

class RecordingTray final : public platform::TrayIcon {
 public:
  void set_look(platform::TrayLook look) override { looks.push_back(std::move(look)); }
  void set_menu(std::vector<platform::TrayMenuItem> items) override {
    menus.push_back(std::move(items));
  }
  void set_right_to_left(bool rtl) override { right_to_left = rtl; }
  std::vector<platform::TrayLook> looks;
  std::vector<std::vector<platform::TrayMenuItem>> menus;
  bool right_to_left = false;
};

TEST(TrayPresenter, KeepsTheIconOnWhatThePagesLastSaid) {
  TrayPresenter presenter("Borvanta Voice");
  // Before the desktop gave an icon: kept, and shown once it comes.
  presenter.set_state(DictationState::recording);
  auto icon = std::make_unique<RecordingTray>();
  RecordingTray& tray = *icon;
  presenter.attach(std::move(icon));
  EXPECT_EQ(presenter.menu()[0].label, "Stop dictation");

  TrayTexts french;
  french.start = "Commencer la dictée";
  french.transcribing = "Transcription…";
  presenter.set_menu(TranscriptionMode::cloud, french, true);
  presenter.set_state(DictationState::transcribing);
  presenter.set_state(DictationState::transcribing);

  ASSERT_EQ(tray.menus.size(), 2u);
  EXPECT_EQ(tray.menus.back()[0].label, "Commencer la dictée");
  EXPECT_TRUE(tray.menus.back()[4].checked);
  EXPECT_TRUE(tray.right_to_left);
  ASSERT_EQ(tray.looks.size(), 2u);
  EXPECT_EQ(tray.looks.back().tooltip, "Borvanta Voice — Transcription…");
  EXPECT_FALSE(tray.looks.back().needs_attention);
}

}  // namespace
}  // namespace bv::lifecycle

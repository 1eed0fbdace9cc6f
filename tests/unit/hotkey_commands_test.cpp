#include <gtest/gtest.h>

#include "bridge/dispatcher.hpp"
#include "commands/command_families.hpp"
#include "hotkey/modifier_watch.hpp"
#include "platform/fake/fake.global_shortcuts.hpp"
#include "support/captured_reply.hpp"

namespace bv::commands {
namespace {

using namespace std::chrono_literals;
namespace vk = platform::vk;
using platform::Modifiers;
using platform::Shortcut;

constexpr Modifiers ctrl_shift{.ctrl = true, .shift = true};
const Shortcut ctrl_shift_space{ctrl_shift, vk::space};

class NoKeysHeld final : public platform::KeyState {
 public:
  platform::KeySet held_keys() override { return {}; }
  bool mouse_button_held() override { return false; }
};

// The hotkey commands through the real table and dispatcher, on a fake
// shortcut service: which one combination is active after each call.
class HotkeyCommands : public ::testing::Test {
 protected:
  HotkeyCommands() : dispatcher_(table_, pool_) {
    register_hotkey_commands(table_, shortcuts_, target_, keys_);
  }

  Result<Json> call(const char* command, const Json& args = Json::object()) {
    testing::CapturedReply captured;
    dispatcher_.dispatch(command, args, captured.reply());
    EXPECT_TRUE(captured.ready(1s));
    return captured.get();
  }
  Result<Json> register_combo(const char* combo) {
    return call("register_global_hotkey", {{"combo", combo}});
  }

  platform::fake::FakeGlobalShortcuts shortcuts_;
  hotkey::ModifierTarget target_;
  NoKeysHeld keys_;
  bridge::CommandTable table_;
  runtime::ThreadPool pool_{1};
  bridge::Dispatcher dispatcher_;
};

TEST_F(HotkeyCommands, EachRegistrationReplacesTheActiveOne) {
  ASSERT_TRUE(register_combo("ctrl + shift + space").ok());
  EXPECT_EQ(shortcuts_.registered, std::vector<Shortcut>{ctrl_shift_space});
  EXPECT_EQ(target_.get(), std::nullopt);

  ASSERT_TRUE(register_combo("Ctrl+Shift").ok());
  EXPECT_TRUE(shortcuts_.registered.empty());
  EXPECT_EQ(target_.get(), ctrl_shift);

  ASSERT_TRUE(register_combo("Shift+Ctrl+Space").ok());
  EXPECT_EQ(shortcuts_.registered, std::vector<Shortcut>{ctrl_shift_space});
  EXPECT_EQ(target_.get(), std::nullopt);
}

TEST_F(HotkeyCommands, UnknownKeyChangesNothing) {
  ASSERT_TRUE(register_combo("Ctrl+Shift").ok());
  auto r = register_combo("Ctrl+Foo");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(), "unknown key: foo");
  EXPECT_EQ(target_.get(), ctrl_shift);
  EXPECT_EQ(shortcuts_.calls, std::vector<std::string>{"unregister_all"});
}

TEST_F(HotkeyCommands, EmptyOrRefusedLeavesNoneActive) {
  for (const char* empty : {"", "+ + "}) {
    ASSERT_TRUE(register_combo("Ctrl+Shift").ok());
    auto r = register_combo(empty);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), std::string("empty hotkey: ") + empty);
    EXPECT_EQ(target_.get(), std::nullopt);
  }
  ASSERT_TRUE(register_combo("Ctrl+Shift").ok());
  shortcuts_.refuse = "the key combination is already in use by another program";
  auto r = register_combo("Ctrl+Alt+K");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(), *shortcuts_.refuse);
  EXPECT_EQ(target_.get(), std::nullopt);
  EXPECT_TRUE(shortcuts_.registered.empty());
}

TEST_F(HotkeyCommands, Unregister) {
  ASSERT_TRUE(register_combo("Ctrl+Shift").ok());
  // Whatever modifiers are named, the one modifier-only target goes.
  ASSERT_TRUE(call("unregister_global_hotkey", {{"combo", "Alt"}}).ok());
  EXPECT_EQ(target_.get(), std::nullopt);

  ASSERT_TRUE(register_combo("Ctrl+Shift+Space").ok());
  auto other = call("unregister_global_hotkey", {{"combo", "Ctrl+Space"}});
  ASSERT_FALSE(other.ok());
  EXPECT_EQ(other.message(), "the key combination is not registered");
  ASSERT_TRUE(call("unregister_global_hotkey", {{"combo", "space+CTRL+shift"}}).ok());
  EXPECT_TRUE(shortcuts_.registered.empty());

  auto bad = call("unregister_global_hotkey", {{"combo", "Ctrl+Nope"}});
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.message(), "unknown key: nope");
}

TEST_F(HotkeyCommands, WaitMouseReleaseReturnsAtOnceWithNoButtonHeld) {
  auto r = call("wait_mouse_release");
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(*r, Json(nullptr));
}

}  // namespace
}  // namespace bv::commands

/*
 * Checks the commands that save, read and delete secrets, against a fake credential store that
 * records its calls. The first half is a table: each row prepares the store, sends one command and
 * compares both the answer and the exact calls, so a refused argument must leave the call list
 * empty. The second half sends several commands without waiting, on a pool of four threads, and
 * slows or blocks the store through its while_calling hook. There the rule is that store calls run
 * one at a time in the order sent, without delaying other commands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <thread>

#include "bridge/dispatcher.hpp"
#include "commands/command_families.hpp"
#include "platform/fake/fake.credential_store.hpp"
#include "support/captured_reply.hpp"

namespace bv::commands {
namespace {

using namespace std::chrono_literals;
using platform::fake::FakeCredentialStore;

// Needed for characters of several bytes, because the counting constructor of std::string repeats
// a single char only.
std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The credential's name in the store is the key, a dot and the service name. It must be defined
// before write_p1, which is built from it during initialisation in order of definition.
const std::string target = "provider:p1.borvanta-voice";

// Writes straight into the fake's map, so preparing a row adds nothing to the recorded calls the
// row is compared with.
void store(FakeCredentialStore& fake, const std::string& secret) {
  fake.stored[target] = {{"borvanta-voice", "provider:p1", target}, "", secret};
}

struct SecretCase {
  const char* name;
  // An empty function means the store starts with nothing in it.
  std::function<void(FakeCredentialStore&)> setup;
  const char* command;
  Json args;
  Json value;           // the answer when message is null
  const char* message;  // nullptr: succeeds
  // Compared on success and on failure alike; an empty list means the command was refused before
  // the store was reached.
  std::vector<std::string> calls;
};

void PrintTo(const SecretCase& row, std::ostream* os) { *os << row.name; }

class SecretCommands : public ::testing::TestWithParam<SecretCase> {
 protected:
  // As the members are built in order of declaration, the table and pool are ready for the
  // dispatcher; the commands are registered once it exists.
  SecretCommands() : dispatcher_(table_, pool_) { register_secrets_commands(table_, fake_); }

  // Waits for the reply, so by the time a test looks at the fake's calls the command has answered.
  Result<Json> call(const char* command, const Json& args) {
    testing::CapturedReply captured;
    dispatcher_.dispatch(command, args, captured.reply());
    EXPECT_TRUE(captured.ready(1s));
    return captured.get();
  }

  FakeCredentialStore fake_;
  bridge::CommandTable table_;
  runtime::ThreadPool pool_{1};
  bridge::Dispatcher dispatcher_;
};

TEST_P(SecretCommands, AnswerAndCalls) {
  const auto& c = GetParam();
  if (c.setup) c.setup(fake_);
  auto r = call(c.command, c.args);
  if (c.message) {
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), c.message);
  } else {
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(*r, c.value);
  }
  // Outside the branch on purpose: an error from the store itself must still show its one read,
  // while an argument error must show none.
  EXPECT_EQ(fake_.calls, c.calls);
}

Json save(const std::string& key, const std::string& value) {
  return {{"key", key}, {"value", value}};
}
Json key(const std::string& k) { return {{"key", k}}; }

// The limit of 2560 equals 1280 UTF-16 units of two bytes. So 1281 letters "a" fail at 2562,
// though they are only 1281 bytes in UTF-8, and 640 emoji fit exactly at 2 units each.
const char* const password_limit =
    "Attribute 'password' is longer than platform limit of 2560 chars";
// How the fake records a save. The secret is not part of the record, so two saves of different
// values under one key look the same here.
const std::string write_p1 =
    "write " + target + " user=provider:p1 comment=borvanta-voice: provider:p1";

// After the name, a row gives setup, command, arguments, value, message and calls, so a nullptr
// means no setup, a JSON null or success depending on its place. A key that was never saved reads
// as null, distinct from a saved empty string. Keys containing a NUL are built with an explicit
// length, or the string would end at the NUL. The comment is the 14-byte service name, a colon, a
// space and the key, so a key of 241 bytes makes 257 and fails. A key of 514 breaks both limits,
// and the user limit is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Table, SecretCommands,
    ::testing::Values(SecretCase{"save_names_the_credential",
                                 nullptr,
                                 "save_secret",
                                 save("provider:p1", "sk"),
                                 nullptr,
                                 nullptr,
                                 {write_p1}},
                      SecretCase{"empty_value_reads_back_empty",
                                 [](auto& f) { store(f, ""); },
                                 "get_secret",
                                 key("provider:p1"),
                                 "",
                                 nullptr,
                                 {"read " + target}},
                      SecretCase{"never_saved_reads_null",
                                 nullptr,
                                 "get_secret",
                                 key("provider:p1"),
                                 nullptr,
                                 nullptr,
                                 {"read " + target}},
                      SecretCase{"delete_of_missing_key_succeeds",
                                 nullptr,
                                 "delete_secret",
                                 key("provider:p1"),
                                 nullptr,
                                 nullptr,
                                 {"remove " + target}},
                      // A key cut short at a NUL would name another key's credential.
                      SecretCase{"key_with_nul_is_refused_for_reading",
                                 [](auto& f) { store(f, "sk"); },
                                 "get_secret",
                                 key(std::string("provider:p1\0x", 14)),
                                 nullptr,
                                 "invalid key",
                                 {}},
                      SecretCase{"key_with_nul_is_refused_for_saving",
                                 nullptr,
                                 "save_secret",
                                 save(std::string("provider:p1\0x", 14), "sk"),
                                 nullptr,
                                 "invalid key",
                                 {}},
                      SecretCase{"undecodable_secret",
                                 [](auto& f) { store(f, "a\xFF"); },
                                 "get_secret",
                                 key("provider:p1"),
                                 nullptr,
                                 "Password cannot be UTF-8 encoded",
                                 {"read " + target}},
                      SecretCase{"store_failure_passes_through",
                                 [](auto& f) {
                                   // Failures are keyed by the operation's name, the same word
                                   // that begins its recorded call.
                                   f.failures["read"] = "Platform secure storage failure: x";
                                 },
                                 "get_secret",
                                 key("provider:p1"),
                                 nullptr,
                                 "Platform secure storage failure: x",
                                 {"read " + target}},
                      // Limits are checked before the store is asked anything. The secret
                      // counts UTF-16 code units: an emoji takes two, an "é" one.
                      SecretCase{"1281_units_fail",
                                 nullptr,
                                 "save_secret",
                                 save("provider:p1", std::string(1281, 'a')),
                                 nullptr,
                                 password_limit,
                                 {}},
                      SecretCase{"640_emoji_fit",
                                 nullptr,
                                 "save_secret",
                                 save("provider:p1", repeat("\xF0\x9F\x8E\xA4", 640)),
                                 nullptr,
                                 nullptr,
                                 {write_p1}},
                      SecretCase{"640_emoji_and_one_more_fail",
                                 nullptr,
                                 "save_secret",
                                 save("provider:p1", repeat("\xF0\x9F\x8E\xA4", 640) + "a"),
                                 nullptr,
                                 password_limit,
                                 {}},
                      SecretCase{"1280_two_byte_letters_fit",
                                 nullptr,
                                 "save_secret",
                                 save("provider:p1", repeat("\xC3\xA9", 1280)),
                                 nullptr,
                                 nullptr,
                                 {write_p1}},
                      SecretCase{"user_over_513_bytes",
                                 nullptr,
                                 "get_secret",
                                 key(std::string(514, 'k')),
                                 nullptr,
                                 "Attribute 'user' is longer than platform limit of 513 chars",
                                 {}},
                      SecretCase{"comment_over_256_bytes",
                                 nullptr,
                                 "delete_secret",
                                 key(std::string(241, 'k')),
                                 nullptr,
                                 "Attribute 'comment' is longer than platform limit of 256 chars",
                                 {}}),
    [](const auto& row) { return std::string(row.param.name); });

using testing::CapturedReply;

// The store is reached in the background, on a pool of several threads as
// the program's is, next to commands of other lanes.
class SecretsInBackground : public ::testing::Test {
 protected:
  // Adds two commands that never touch the store, one for the ui lane and one for the background,
  // to show what still runs while the store is blocked.
  SecretsInBackground() : dispatcher_(table_, pool_) {
    register_secrets_commands(table_, fake_);
    table_.add("ping", bridge::RunsOn::ui,
               bridge::no_args([]() -> Result<Json> { return Json("pong"); }));
    table_.add("other_work", bridge::RunsOn::background,
               bridge::no_args([]() -> Result<Json> { return Json("done"); }));
  }
  // A store held by a failed test must not keep the pool from ending.
  ~SecretsInBackground() override { release_store(); }

  // Runs from the test and again from the destructor. A promise can be fulfilled only once, and a
  // second set_value would throw, so the flag makes repeated calls harmless.
  void release_store() {
    if (!released_) store_may_answer_.set_value();
    released_ = true;
  }
  void hold_store() {
    // The hook keeps its own copy of the shared future, which several threads may wait on. Once
    // released, the wait returns at once for every later call, so the hook can stay in place. Set
    // it before sending anything, as pool threads read it.
    fake_.while_calling = [answered = store_answers_](const std::string&) { answered.wait(); };
  }

  // Returns without waiting for the answer. The capture lives on the heap so that the caller can
  // hold it until the reply arrives, possibly on another thread.
  std::unique_ptr<CapturedReply> send(const char* command, const Json& args = Json::object()) {
    auto captured = std::make_unique<CapturedReply>();
    dispatcher_.dispatch(command, args, captured->reply());
    return captured;
  }

  // Must be declared before the shared future, whose initialiser takes it from this promise.
  std::promise<void> store_may_answer_;
  std::shared_future<void> store_answers_ = store_may_answer_.get_future().share();
  bool released_ = false;
  FakeCredentialStore fake_;
  bridge::CommandTable table_;
  // More than one thread is essential: with a single one, a blocked store call would stop other
  // background work whatever the dispatcher did. The pool is declared after the fake store and the
  // table, so it is destroyed before them.
  runtime::ThreadPool pool_{4};
  bridge::Dispatcher dispatcher_;
};

// Sent one after the other without waiting, as a page does when a key is
// saved and the list shows it at once: however slow the writes, each read
// sees what was saved before it, and the store sees the calls in order.
TEST_F(SecretsInBackground, ASaveThenAGetReadsTheNewValue) {
  // Only writes are slow. If calls ran side by side on the four threads, a read could overtake the
  // saves sent before it.
  fake_.while_calling = [](const std::string& op) {
    if (op == "write") std::this_thread::sleep_for(30ms);
  };
  const Json key = {{"key", "provider:p1"}};
  auto first = send("save_secret", {{"key", "provider:p1"}, {"value", "old"}});
  auto second = send("save_secret", {{"key", "provider:p1"}, {"value", "new"}});
  auto read = send("get_secret", key);
  auto removed = send("delete_secret", key);
  auto read_again = send("get_secret", key);

  // Waiting for all the replies also means that no pool thread is still adding to the fake's calls
  // when they are compared below.
  for (auto* reply : {first.get(), second.get(), read.get(), removed.get(), read_again.get()}) {
    ASSERT_TRUE(reply->ready(5s));
  }
  // "new" is possible only if this read ran after the second save and before the removal; the null
  // from the last read shows that the removal came before it.
  EXPECT_EQ(*read->get(), "new");
  EXPECT_EQ(*read_again->get(), nullptr);
  EXPECT_EQ(fake_.calls, (std::vector<std::string>{write_p1, write_p1, "read " + target,
                                                   "remove " + target, "read " + target}));
}

// A store that does not answer holds neither the thread that dispatches the
// pages' commands nor the other background work; its own calls wait their
// turn and all answer once it does.
TEST_F(SecretsInBackground, AHungStoreHoldsNothingButItsOwnCalls) {
  // Must come before the first send, or the save could pass through the store before the hook is
  // in place.
  hold_store();

  const auto before = std::chrono::steady_clock::now();
  auto saved = send("save_secret", {{"key", "provider:p1"}, {"value", "sk"}});
  auto read = send("get_secret", {{"key", "provider:p1"}});
  auto ping = send("ping");
  // Covers the two store commands and the ping together: a dispatch that waited on the held store
  // would not return, as the release comes only later in this same thread.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 100ms) << "dispatching waited on the store";
  ASSERT_TRUE(ping->ready(1s));
  auto other = send("other_work");
  ASSERT_TRUE(other->ready(1s)) << "background work waited behind the store";
  // The save gets 50 ms to prove it is stuck; the read queued behind it then needs no further
  // wait.
  EXPECT_FALSE(saved->ready(50ms));
  EXPECT_FALSE(read->ready());

  // While a store call is held, this gives up after its time limit and returns false. The queued
  // calls are not dropped, so the same call succeeds after the release.
  EXPECT_FALSE(dispatcher_.finish_sequences(50ms)) << "a held store counted as finished";

  release_store();
  EXPECT_TRUE(dispatcher_.finish_sequences(5s));
  ASSERT_TRUE(saved->ready(5s));
  ASSERT_TRUE(read->ready(5s));
  // The read was sent before the save had finished, yet it returns the saved value because it kept
  // its place in the queue.
  EXPECT_EQ(*read->get(), "sk");
}

}  // namespace
}  // namespace bv::commands

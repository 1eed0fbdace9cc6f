/*
 * Sends commands through a Dispatcher and checks the answers: arguments are converted before any
 * work starts, slow commands do not hold up quick ones, and errors, exceptions and dropped replies
 * still reach the caller. The tests fill a CommandTable, build a Dispatcher over it and a
 * ThreadPool, pass dispatch the reply side of a CapturedReply, and then wait on the captured side.
 * Table and pool are declared before the dispatcher, so they outlive it.
 */
#include "bridge/dispatcher.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "support/captured_reply.hpp"

namespace bv::bridge {
namespace {

using namespace std::chrono_literals;
using testing::CapturedReply;

// A table with one command per argument kind; each echoes what it read.
CommandTable typed_commands(std::atomic<int>& runs) {
  // The table keeps a reference to the caller's counter, so the counter must outlive the table and
  // any work made from it.
  CommandTable table;
  // Two stages: the outer lambda reads the arguments and returns the work, and only the inner one
  // counts a run. The values are captured by copy, so the work does not need the reader once the
  // outer lambda has returned.
  table.add("take_size", RunsOn::ui, [&runs](ArgReader& a) -> CommandWork {
    auto width = a.whole_number("width");
    auto height = a.whole_number("height");
    return [&runs, width, height]() -> Result<Json> {
      ++runs;
      return Json{width, height};
    };
  });
  table.add("take_text", RunsOn::ui, [&runs](ArgReader& a) -> CommandWork {
    auto anchor = a.text("anchor");
    // A missing deviceId is valid and comes back as null, but one of the wrong type, such as 3,
    // still fails the command.
    auto device = a.optional_text("deviceId");
    return [&runs, anchor, device]() -> Result<Json> {
      ++runs;
      return Json{anchor, device ? Json(*device) : Json(nullptr)};
    };
  });
  table.add("take_flag_and_point", RunsOn::ui, [&runs](ArgReader& a) -> CommandWork {
    auto on = a.boolean("on");
    auto x = a.number("x");
    return [&runs, on, x]() -> Result<Json> {
      ++runs;
      return Json{on, x};
    };
  });
  return table;
}

struct ArgCase {
  const char* name;
  const char* command;
  const char* args;
  const char* expected;  // JSON result, or the failure message
  bool fails;
};

// GoogleTest finds this by its name and signature, and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const ArgCase& row, std::ostream* os) { *os << row.name; }

class ArgumentConversion : public ::testing::TestWithParam<ArgCase> {};

TEST_P(ArgumentConversion, ConvertsOrFailsBeforeAnyWork) {
  const auto& c = GetParam();
  std::atomic<int> runs = 0;
  CommandTable table = typed_commands(runs);
  runtime::ThreadPool pool(1);
  Dispatcher dispatcher(table, pool);
  CapturedReply captured;

  dispatcher.dispatch(c.command, Json::parse(c.args), captured.reply());

  // Bounded wait, so an answer that does not come fails the test here before the result is read.
  ASSERT_TRUE(captured.ready(1s));
  auto result = captured.get();
  if (c.fails) {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.message(), c.expected);
    // A bad argument is noticed in the outer lambda, so the inner one, which raises the counter,
    // must not have run.
    EXPECT_EQ(runs, 0) << "the command ran despite bad arguments";
  } else {
    ASSERT_TRUE(result.ok()) << result.message();
    EXPECT_EQ(*result, Json::parse(c.expected));
    EXPECT_EQ(runs, 1);
  }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores. The last row shows that command names are case-sensitive: Take_Size does
// not reach take_size.
INSTANTIATE_TEST_SUITE_P(
    Table, ArgumentConversion,
    ::testing::Values(
        ArgCase{"whole_numbers", "take_size", R"({"width":128,"height":35})", "[128,35]", false},
        ArgCase{"whole_float_is_whole", "take_size", R"({"width":128.0,"height":35})", "[128,35]",
                false},
        ArgCase{"negative_width", "take_size", R"({"width":-1,"height":35})",
                "invalid args `width` for command `take_size`: invalid value: integer `-1`, "
                "expected a whole number from 0 to 4294967295",
                true},
        ArgCase{"fractional_width", "take_size", R"({"width":12.5,"height":35})",
                "invalid args `width` for command `take_size`: invalid type: floating point "
                "`12.5`, expected a whole number from 0 to 4294967295",
                true},
        ArgCase{"missing_height", "take_size", R"({"width":1})",
                "invalid args `height` for command `take_size`: missing required key height", true},
        ArgCase{"text_for_number", "take_size", R"({"width":"wide","height":1})",
                "invalid args `width` for command `take_size`: invalid type: string \"wide\", "
                "expected a whole number from 0 to 4294967295",
                true},
        ArgCase{"optional_text_missing_is_null", "take_text", R"({"anchor":"top-left"})",
                R"(["top-left",null])", false},
        ArgCase{"optional_text_given", "take_text", R"({"anchor":"x","deviceId":"Mic"})",
                R"(["x","Mic"])", false},
        ArgCase{"optional_text_wrong_type", "take_text", R"({"anchor":"x","deviceId":3})",
                "invalid args `deviceId` for command `take_text`: invalid type: integer `3`, "
                "expected a string or null",
                true},
        ArgCase{"null_for_required_text", "take_text", R"({"anchor":null})",
                "invalid args `anchor` for command `take_text`: invalid type: null, expected a "
                "string",
                true},
        ArgCase{"unknown_keys_ignored", "take_flag_and_point", R"({"on":true,"x":-3.5,"z":1})",
                "[true,-3.5]", false},
        ArgCase{"number_for_boolean", "take_flag_and_point", R"({"on":1,"x":0})",
                "invalid args `on` for command `take_flag_and_point`: invalid type: integer `1`, "
                "expected a boolean",
                true},
        ArgCase{"unknown_command", "Take_Size", R"({})", "command Take_Size not found", true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Dispatch, ANameWithANulIsNotFoundUnderItsWholeName) {
  std::atomic<int> runs = 0;
  CommandTable table = typed_commands(runs);
  runtime::ThreadPool pool(1);
  Dispatcher dispatcher(table, pool);
  CapturedReply captured;
  // The length is given because a plain literal would end at the NUL: 9 characters of take_size,
  // the NUL and the x make 11. Cut short, the name would match a real command, and the valid
  // arguments would let it run.
  const std::string name("take_size\0x", 11);
  dispatcher.dispatch(name, Json::parse(R"({"width":1,"height":1})"), captured.reply());
  ASSERT_TRUE(captured.ready(1s));
  EXPECT_EQ(captured.get().message(), "command " + name + " not found");
  EXPECT_EQ(runs, 0);
}

// Holds commands until the test opens it, or until it goes out of scope.
class Gate {
 public:
  // Frees the waiting commands even when a failed ASSERT leaves the test early.
  ~Gate() { open(); }
  void open() {
    // Setting a promise twice throws, and the destructor calls open() again after a test has
    // already done so; call_once lets only the first call through.
    std::call_once(opened_, [this] { open_.set_value(); });
  }
  void wait() const { gate_.wait(); }

 private:
  std::promise<void> open_;
  // Shared, so that several commands can wait on the same opening. It must stay below open_,
  // because members are initialised in declaration order and this one reads open_.
  std::shared_future<void> gate_ = open_.get_future().share();
  std::once_flag opened_;
};

// Runs posted tasks only when the test says so, to see the UI thread free.
TEST(Dispatch, BackgroundCommandDoesNotHoldUpUiCommands) {
  CommandTable table;
  std::atomic<bool> release = false;
  table.add("slow", RunsOn::background, no_args([&release]() -> Result<Json> {
              while (!release) std::this_thread::sleep_for(1ms);
              return Json("slow done");
            }));
  table.add("quick", RunsOn::ui, no_args([]() -> Result<Json> { return Json("quick"); }));
  runtime::ThreadPool pool(2);
  Dispatcher dispatcher(table, pool);

  CapturedReply slow, quick;
  // The slow command goes first, so the quick one would get no answer if dispatch waited for it.
  dispatcher.dispatch("slow", Json::object(), slow.reply());
  dispatcher.dispatch("quick", Json::object(), quick.reply());

  ASSERT_TRUE(quick.ready(1s));
  EXPECT_EQ(*quick.get(), "quick");
  // release is still false here, so an answer from the slow command would mean it did not wait.
  EXPECT_FALSE(slow.ready()) << "the slow command should still be running";
  release = true;
  ASSERT_TRUE(slow.ready(2s));
  EXPECT_EQ(*slow.get(), "slow done");
}

// Long commands each get a thread of their own: with more of them waiting
// than the pool has threads, a short background command and a UI command
// still answer while every long one is held.
TEST(Dispatch, LongCommandsNeverQueueShortOnes) {
  // Three times the pool's 2 threads: if the pool ran these, only 2 could start and the latch
  // would stop at 4.
  constexpr int long_commands = 6;
  CommandTable table;
  runtime::ThreadPool pool(2);
  Dispatcher dispatcher(table, pool);
  // Opened at the latest when the test ends, before the dispatcher waits
  // for its threads.
  Gate gate;
  std::latch all_waiting(long_commands);
  // These commands are added after the dispatcher was built, so it has to see later additions to
  // the table. Each one counts down before it waits, so the latch reaches zero only when all six
  // have started while the gate is still shut.
  table.add("long", RunsOn::own_thread, no_args([&]() -> Result<Json> {
              all_waiting.count_down();
              gate.wait();
              return Json("long done");
            }));
  table.add("short", RunsOn::background, no_args([]() -> Result<Json> { return Json("short"); }));
  table.add("ui", RunsOn::ui, no_args([]() -> Result<Json> { return Json("ui"); }));

  std::vector<CapturedReply> waiting(long_commands);
  for (auto& reply : waiting) dispatcher.dispatch("long", Json::object(), reply.reply());
  // Polls for about 5 seconds (500 times 10 ms) instead of blocking on the latch, so queued
  // commands give a failure rather than a hang.
  for (int tries = 0; !all_waiting.try_wait() && tries < 500; ++tries) {
    std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(all_waiting.try_wait()) << "long commands were queued behind each other";
  CapturedReply short_reply, ui_reply;
  dispatcher.dispatch("short", Json::object(), short_reply.reply());
  dispatcher.dispatch("ui", Json::object(), ui_reply.reply());

  ASSERT_TRUE(short_reply.ready(5s)) << "the short command waited behind the long ones";
  ASSERT_TRUE(ui_reply.ready(5s));
  EXPECT_EQ(*short_reply.get(), "short");
  // Still unanswered, which proves that the short and the UI command got through while the long
  // ones were held.
  for (auto& reply : waiting) EXPECT_FALSE(reply.ready());
  gate.open();
  for (auto& reply : waiting) {
    ASSERT_TRUE(reply.ready(5s));
    EXPECT_EQ(*reply.get(), "long done");
  }
}

TEST(Dispatch, EveryRequestGetsExactlyOneAnswer) {
  CommandTable table;
  // An exception must come back as a failure carrying its what() text, just as a returned error
  // carries its message.
  table.add("throws", RunsOn::background,
            no_args([]() -> Result<Json> { throw std::runtime_error("disk on fire"); }));
  table.add("fails", RunsOn::ui, no_args([]() -> Result<Json> { return error("nope"); }));
  runtime::ThreadPool pool(1);
  Dispatcher dispatcher(table, pool);

  CapturedReply thrown, failed;
  dispatcher.dispatch("throws", Json::object(), thrown.reply());
  dispatcher.dispatch("fails", Json::object(), failed.reply());
  ASSERT_TRUE(thrown.ready(1s));
  ASSERT_TRUE(failed.ready(1s));
  EXPECT_EQ(thrown.get().message(), "disk on fire");
  EXPECT_EQ(failed.get().message(), "nope");
  // Leaves time for a wrong second delivery to arrive before the counts are read.
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(thrown.deliveries(), 1);
  EXPECT_EQ(failed.deliveries(), 1);

  // A reply dropped unanswered still answers, so no page waits forever.
  CapturedReply dropped;
  { auto r = dropped.reply(); }
  // Checked without a timeout: the answer must already be there when the reply's scope ends.
  ASSERT_TRUE(dropped.ready());
  EXPECT_FALSE(dropped.get().ok());
}

}  // namespace
}  // namespace bv::bridge

// The page transport without a web view: each page's messages acted on in
// the order sent, a missing one waited for only so long, and each window's
// events queued until its page collects them.
#include "bridge/page_transport.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bridge/page_event_queue.hpp"
#include "bridge/page_message_order.hpp"
#include "platform/fake/fake.ui_thread.hpp"
#include "platform/fake/fake.window.hpp"

namespace bv::bridge {
namespace {

using namespace std::chrono_literals;

using Order = MessageOrder<std::string>;

// Makes the message's text from its page and number, such as "a#2", so the returned list shows
// both what was released and in which order.
std::vector<std::string> take(Order& order, const std::string& page, std::uint64_t number) {
  return order.take(page, number, page + "#" + std::to_string(number));
}

TEST(MessageOrder, ActsOnEachPagesMessagesInTheOrderSent) {
  Order order;
  EXPECT_EQ(take(order, "a", 0), (std::vector<std::string>{"a#0"}));
  EXPECT_TRUE(take(order, "a", 2).empty());
  EXPECT_TRUE(take(order, "a", 3).empty());
  // Number 1 fills the gap, so one call returns it together with 2 and 3, which were held until
  // now.
  EXPECT_EQ(take(order, "a", 1), (std::vector<std::string>{"a#1", "a#2", "a#3"}));
  // A repeated or late number has no place left to wait for.
  EXPECT_EQ(take(order, "a", 2), (std::vector<std::string>{"a#2"}));
}

// A page name stands for one load. When "b" first appears, "a" is given up: its held message comes
// out first although 1 to 4 never came, so it can still be acted on, and "b" counts from its own
// 0.
TEST(MessageOrder, ANewLoadStartsAgainAndReleasesWhatTheOldOneHeld) {
  Order order;
  take(order, "a", 0);
  EXPECT_TRUE(take(order, "a", 5).empty());
  EXPECT_EQ(take(order, "b", 0), (std::vector<std::string>{"a#5", "b#0"}));
  EXPECT_EQ(take(order, "b", 1), (std::vector<std::string>{"b#1"}));
}

// There are two ways out of a gap: too many messages held, or the caller calling release() when it
// has waited long enough.
TEST(MessageOrder, AMessageLostMidwayStallsThePageOnlySoLong) {
  Order order;
  take(order, "a", 0);
  // Number 1 is the lost one. The loop sends exactly most_held messages, from 2 on, and each is
  // held.
  for (std::uint64_t n = 2; n < 2 + Order::most_held; ++n) EXPECT_TRUE(take(order, "a", n).empty());
  // One more than the limit gives up on number 1 and frees them all. With a limit of 3, say, 2, 3
  // and 4 would be held and 5 would release four messages.
  const auto due = take(order, "a", 2 + Order::most_held);
  ASSERT_EQ(due.size(), Order::most_held + 1);
  EXPECT_EQ(due.front(), "a#2");
  // The count goes on from the highest number released, so the next one passes at once.
  EXPECT_EQ(take(order, "a", 3 + Order::most_held).size(), 1u);

  // Nor for longer than the core waits.
  EXPECT_TRUE(take(order, "a", 10 + Order::most_held).empty());
  EXPECT_TRUE(order.holding());
  // Gives up on the six numbers skipped just before; from here the message after the released one
  // is next in line.
  EXPECT_EQ(order.release(),
            (std::vector<std::string>{"a#" + std::to_string(10 + Order::most_held)}));
  EXPECT_FALSE(order.holding());
  EXPECT_EQ(take(order, "a", 11 + Order::most_held).size(), 1u);
}

// A collector is used for one answer only. With records queued it is called at once with all of
// them as a JSON array; with none it is kept until the next push, which hands over its record and
// uses the collector up.
TEST(EventQueue, RecordsWaitForTheCollectorAndACollectorWaitsForRecords) {
  EventQueue queue;
  std::vector<std::string> answers;
  auto collector = [&](std::string records) { answers.push_back(std::move(records)); };

  queue.push(R"({"event":"a"})");
  queue.push(R"({"event":"b"})");
  queue.collect(collector);
  EXPECT_EQ(answers, (std::vector<std::string>{R"([{"event":"a"},{"event":"b"}])"}));

  queue.collect(collector);
  EXPECT_TRUE(queue.waiting());
  queue.push(R"({"event":"c"})");
  EXPECT_EQ(answers.back(), R"([{"event":"c"}])");
  EXPECT_FALSE(queue.waiting());
  EXPECT_EQ(queue.queued(), 0u);
}

// A waiting collector that is replaced gets an empty array, so its request ends instead of
// hanging.
TEST(EventQueue, ANewCollectorReleasesTheOneBeforeAndTheQueueIsBounded) {
  EventQueue queue;
  std::vector<std::string> first, second;
  queue.collect([&](std::string r) { first.push_back(std::move(r)); });
  queue.collect([&](std::string r) { second.push_back(std::move(r)); });
  EXPECT_EQ(first, (std::vector<std::string>{"[]"}));
  EXPECT_TRUE(second.empty());

  EventQueue full;
  // Pushes five records more than fit. The oldest, 0 to 4, are dropped, so the array starts with
  // 5.
  for (std::size_t n = 0; n < EventQueue::most_queued + 5; ++n) full.push(std::to_string(n));
  EXPECT_EQ(full.queued(), EventQueue::most_queued);
  std::string records;
  full.collect([&](std::string r) { records = std::move(r); });
  EXPECT_EQ(records.substr(0, 4), "[5,6");
}

// Windows that can be closed midway.
class Windows final : public platform::WindowLookup {
 public:
  // Returns null for a label that is not open, which is how the transport learns that a window has
  // closed.
  platform::Window* window(std::string_view label) override {
    auto it = open.find(std::string(label));
    return it == open.end() ? nullptr : it->second;
  }
  // Holds pointers to windows owned by the fixture. Erasing a label closes a window for the
  // transport while the FakeWindow object itself lives on.
  std::map<std::string, platform::Window*> open;
};

// What one request was answered, and on which thread.
struct Answer {
  int status = 0;
  Json body;
  std::thread::id thread;
};

// Nothing here runs by itself: ui_ is both the UI thread and the timer, so posted work waits for
// run_posted() and waiting time passes only through advance().
class PageTransportTest : public ::testing::Test {
 protected:
  PageTransportTest() {
    windows_.open = {{"main", &main_}, {"pill", &pill_}};
    // Notes the window and the message, then answers with the message's own "echo" field, or null
    // without one, so a test can match each answer to its request.
    transport_.set_message_handler(
        [this](platform::Window& from, const Json& message, platform::Reply reply) {
          handled_.push_back(from.label() + ":" + message.dump());
          reply.resolve(message.value("echo", Json()));
        });
    (void)transport_.open_page("main");
    (void)transport_.open_page("pill");
  }

  // Leaves `into` empty until the answer comes, which lets a test tell "still waiting" from
  // "answered". It also notes the thread that the answer came on.
  platform::PageResponder respond_into(std::optional<Answer>& into) {
    return [&into](int status, std::string json) {
      into = Answer{status, Json::parse(json), std::this_thread::get_id()};
    };
  }

  // Delivers a message and runs what it posted. An empty result means that the message is being
  // held for an earlier one.
  std::optional<Answer> send(platform::Window* from, const std::string& body) {
    std::optional<Answer> answer;
    transport_.receive_message(from, body, respond_into(answer));
    ui_.run_posted();
    return answer;
  }

  // Builds the envelope that puts messages in order. `message` goes in as raw JSON, so
  // numbered("load", 1, R"({"n":1})") gives {"page":"load","seq":1,"message":{"n":1}}.
  static std::string numbered(const std::string& page, int seq, const std::string& message) {
    return R"({"page":")" + page + R"(","seq":)" + std::to_string(seq) + R"(,"message":)" +
           message + "}";
  }

  platform::fake::ManualUiThread ui_;
  platform::fake::FakeWindow main_{"main"};
  platform::fake::FakeWindow pill_{"pill"};
  Windows windows_;
  PageTransport transport_{PageProtocol("(function (label) {})"),
                           {.ui = ui_, .timer = ui_, .windows = windows_}};
  std::vector<std::string> handled_;
};

TEST_F(PageTransportTest, MessagesReachTheCoreInThePagesOrderAndAreAnswered) {
  auto second = send(&main_, numbered("load", 1, R"({"n":1})"));
  EXPECT_FALSE(second) << "message 1 waits for message 0";
  auto first = send(&main_, numbered("load", 0, R"({"n":0,"echo":"zero"})"));
  // Message 0 was sent last but is handled first, and its arrival releases message 1. The keys
  // appear sorted because Json keeps object keys in order, hence "echo" before "n".
  EXPECT_EQ(handled_,
            (std::vector<std::string>{R"(main:{"echo":"zero","n":0})", R"(main:{"n":1})"}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  // A success is wrapped in "value" and a refusal in "error", so a page can tell them apart by the
  // key.
  EXPECT_EQ(first->body, R"({"value":"zero"})"_json);

  // Another window's page keeps an order of its own.
  EXPECT_TRUE(send(&pill_, numbered("other", 0, "{}")));
  // A body without the envelope is the message itself, in no order.
  auto bare = send(&main_, R"({"echo":5})");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->body, R"({"value":5})"_json);
}

TEST_F(PageTransportTest, AMissingMessageHoldsBackTheOnesAfterItOnlySoLong) {
  std::optional<Answer> held;
  transport_.receive_message(&main_, numbered("load", 2, R"({"echo":2})"), respond_into(held));
  // Stops one millisecond short of the limit, to show that the message is held for the whole wait;
  // the next millisecond releases it.
  ui_.advance(PageTransport::gap_wait - 1ms);
  ui_.run_posted();
  EXPECT_TRUE(handled_.empty());
  ui_.advance(1ms);
  ui_.run_posted();
  ASSERT_EQ(handled_.size(), 1u);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->body, R"({"value":2})"_json);
  // No timer may be left behind once nothing is held.
  EXPECT_EQ(ui_.timed(), 0u);
  // The page goes on from after the released one.
  EXPECT_TRUE(send(&main_, numbered("load", 3, "{}")));
}

TEST_F(PageTransportTest, MessagesTheCoreCannotTakeAreRefusedWithAReason) {
  auto unreadable = std::optional<Answer>();
  // An absent body stands for one that the platform could not read; it is answered with an error
  // and not dropped.
  transport_.receive_message(&main_, std::nullopt, respond_into(unreadable));
  ui_.run_posted();
  ASSERT_TRUE(unreadable);
  EXPECT_EQ(unreadable->body, R"({"error":"the message could not be read"})"_json);
  EXPECT_EQ(send(nullptr, numbered("load", 0, "{}"))->body,
            R"({"error":"the window was closed"})"_json);

  // A window closed while its message waited for an earlier one.
  std::optional<Answer> waiting;
  // Number 1 waits for number 0, and the window closes meanwhile. The window must be looked up
  // again when the wait ends, so the held message is refused and not handled.
  transport_.receive_message(&pill_, numbered("p", 1, "{}"), respond_into(waiting));
  windows_.open.erase("pill");
  ui_.advance(PageTransport::gap_wait);
  ui_.run_posted();
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->body, R"({"error":"the window was closed"})"_json);

  // Has no message handler set, so even a well-formed message is refused.
  PageTransport unwired(PageProtocol("x"), {.ui = ui_, .timer = ui_, .windows = windows_});
  std::optional<Answer> no_core;
  unwired.receive_message(&main_, "{}", respond_into(no_core));
  ui_.run_posted();
  EXPECT_EQ(no_core->body, R"({"error":"the page has no core to talk to"})"_json);
  EXPECT_TRUE(handled_.empty());
}

// The join makes sure that the reply was resolved before the check that no answer has come yet.
// Resolving on the worker may thus only post the answer; run_posted() then sends it on this
// thread.
TEST_F(PageTransportTest, AnAnswerFromAnotherThreadIsSentOnTheUiThread) {
  std::thread worker;
  transport_.set_message_handler([&worker](platform::Window&, const Json&, platform::Reply reply) {
    worker = std::thread([reply = std::move(reply)]() mutable { reply.resolve(1); });
  });
  std::optional<Answer> answer;
  transport_.receive_message(&main_, "{}", respond_into(answer));
  worker.join();
  EXPECT_FALSE(answer);
  ui_.run_posted();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

TEST_F(PageTransportTest, EventsGoToEveryOpenWindowAndMovesToTheirOwn) {
  // emit() may be called off the UI thread. The pill window is still open now but closes before
  // the posted work runs, and it gets no event.
  std::thread([this] { transport_.emit("hotkey:down", nullptr); }).join();
  windows_.open.erase("pill");
  ui_.run_posted();
  transport_.window_moved(main_, {10, 20});
  transport_.emit("app:exiting", nullptr);
  ui_.run_posted();

  std::optional<Answer> main_events, pill_events;
  transport_.collect_events(&main_, respond_into(main_events));
  transport_.collect_events(&pill_, respond_into(pill_events));
  ASSERT_TRUE(main_events);
  // Events and moves share one queue for each window, so the move stays between the two events.
  EXPECT_EQ(main_events->body, R"([{"event":"hotkey:down","payload":null},
      {"moved":{"x":10.0,"y":20.0}},{"event":"app:exiting","payload":null}])"_json);
  EXPECT_FALSE(pill_events) << "a closed window's page gets nothing new";

  // The next collect waits for the next event.
  std::optional<Answer> next;
  transport_.collect_events(&main_, respond_into(next));
  // The first collect emptied the queue, so this one stays open until the next event.
  EXPECT_FALSE(next);
  transport_.emit("paste:failed", "no");
  ui_.run_posted();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->body, R"([{"event":"paste:failed","payload":"no"}])"_json);

  std::optional<Answer> unknown;
  transport_.collect_events(nullptr, respond_into(unknown));
  // A request from no known window is ended with an error status instead of being left to wait.
  EXPECT_EQ(unknown->status, 404);
}

}  // namespace
}  // namespace bv::bridge

// A page's native reply is answered and released on the UI thread only,
// whichever thread sends the answer and whichever lets go of the reply last.
#include "bridge/hand_back_reply.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/fake/fake.ui_thread.hpp"

namespace bv::bridge {

using platform::Reply;
namespace {

// What happened to one native reply, and on which thread.
struct NativeLog {
  std::mutex mutex;
  std::optional<Result<Json>> answer;
  std::thread::id answered_on;
  std::thread::id released_on;
  int answers = 0;
  bool released = false;
};

class RecordingNativeReply final : public NativeReply {
 public:
  explicit RecordingNativeReply(NativeLog& log) : log_(log) {}
  ~RecordingNativeReply() override {
    std::lock_guard lock(log_.mutex);
    log_.released = true;
    log_.released_on = std::this_thread::get_id();
  }
  void answer(const Result<Json>& answer) override {
    std::lock_guard lock(log_.mutex);
    ++log_.answers;
    log_.answer = answer;
    log_.answered_on = std::this_thread::get_id();
  }

 private:
  NativeLog& log_;
};

struct SendCase {
  const char* name;
  // Sends (or drops) the reply; runs on the UI thread or on a worker.
  std::function<void(Reply)> send;
  std::optional<Json> value;  // nullopt: a failure with `message`
  const char* message;
};

void PrintTo(const SendCase& c, std::ostream* os) { *os << c.name; }

const SendCase send_cases[] = {
    {"value",
     [](Reply r) {
       r.resolve(Json{{"text", "hello"}});
     },
     Json{{"text", "hello"}}, ""},
    {"failure", [](Reply r) { r.reject("Groq: busy"); }, std::nullopt, "Groq: busy"},
    {"dropped", [](Reply) {}, std::nullopt, "the command ended without a reply"},
};

void expect_answer(const NativeLog& log, const SendCase& c) {
  ASSERT_TRUE(log.answer);
  EXPECT_EQ(log.answers, 1);
  if (c.value) {
    ASSERT_TRUE(log.answer->ok()) << log.answer->message();
    EXPECT_EQ(**log.answer, *c.value);
  } else {
    ASSERT_FALSE(log.answer->ok());
    EXPECT_EQ(log.answer->message(), c.message);
  }
}

class HandBack : public ::testing::TestWithParam<SendCase> {
 protected:
  platform::fake::ManualUiThread ui_;
  NativeLog log_;
};

// The worker still holds the sink while the UI thread runs the hand-back,
// as it does while returning from the send, and lets go of it last.
TEST_P(HandBack, FromAWorkerTheUiThreadAnswersAndReleases) {
  std::promise<void> ui_ran;
  std::thread worker;
  {
    auto sink =
        std::make_shared<HandBackReplySink>(ui_, std::make_unique<RecordingNativeReply>(log_));
    Reply reply(sink);
    worker = std::thread([&, sink = std::move(sink), reply = std::move(reply)]() mutable {
      GetParam().send(std::move(reply));
      ui_ran.get_future().wait();
      sink.reset();
    });
  }
  for (int tries = 0; ui_.waiting() == 0 && tries < 500; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(log_.answer) << "answered off the UI thread";

  EXPECT_EQ(ui_.run_posted(), 1u);
  expect_answer(log_, GetParam());
  EXPECT_EQ(log_.answered_on, std::this_thread::get_id());
  EXPECT_TRUE(log_.released) << "left for the worker to release";
  EXPECT_EQ(log_.released_on, std::this_thread::get_id());
  ui_ran.set_value();
  worker.join();
}

TEST_P(HandBack, OnTheUiThreadItAnswersAtOnce) {
  GetParam().send(Reply(
      std::make_shared<HandBackReplySink>(ui_, std::make_unique<RecordingNativeReply>(log_))));
  expect_answer(log_, GetParam());
  EXPECT_TRUE(log_.released);
  EXPECT_EQ(ui_.waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sends, HandBack, ::testing::ValuesIn(send_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// Many replies from many workers at once, each worker dropping its last
// reference right after sending: every native reply is answered once and
// released on the UI thread.
TEST(HandBackStress, EveryReplyAnswersOnceOnTheUiThread) {
  constexpr int workers = 8;
  constexpr int replies_each = 200;
  platform::fake::ManualUiThread ui;
  std::vector<NativeLog> logs(workers * replies_each);
  std::vector<std::thread> threads;
  std::atomic<int> finished = 0;
  for (int w = 0; w < workers; ++w) {
    std::vector<Reply> batch;
    for (int i = 0; i < replies_each; ++i) {
      batch.emplace_back(std::make_shared<HandBackReplySink>(
          ui, std::make_unique<RecordingNativeReply>(logs[w * replies_each + i])));
    }
    threads.emplace_back([&finished, batch = std::move(batch)]() mutable {
      for (auto& reply : batch) reply.resolve(1);
      batch.clear();
      ++finished;
    });
  }
  // The UI thread runs the hand-backs while the workers are still sending.
  std::size_t ran = 0;
  while (finished < workers) ran += ui.run_posted();
  for (auto& t : threads) t.join();
  ran += ui.run_posted();
  EXPECT_EQ(ran, logs.size());
  const auto ui_thread = std::this_thread::get_id();
  for (const auto& log : logs) {
    ASSERT_EQ(log.answers, 1);
    ASSERT_EQ(log.answered_on, ui_thread);
    ASSERT_TRUE(log.released);
    ASSERT_EQ(log.released_on, ui_thread);
  }
}

}  // namespace
}  // namespace bv::bridge

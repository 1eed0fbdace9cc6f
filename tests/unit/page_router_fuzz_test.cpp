// Random messages, as a hostile or broken page could post them, through the
// router and the argument conversion of every kind: each is answered once,
// and none throws. Runs for a bounded time; the seed of a failing message is
// in the failure.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bridge/page_router.hpp"
#include "platform/fake/fake.clipboard.hpp"
#include "platform/fake/fake.events.hpp"
#include "platform/fake/fake.window.hpp"
#include "support/captured_reply.hpp"

namespace bv::bridge {
namespace {

using namespace std::chrono_literals;

class NoLinks final : public platform::LinkOpener {
 public:
  Status open_link(const std::string&) override { return {}; }
};

class RandomJson {
 public:
  explicit RandomJson(std::uint32_t seed) : random_(seed) {}

  Json value(int depth = 0) {
    switch (pick(depth < 3 ? 10 : 8)) {
      case 0:
        return nullptr;
      case 1:
        return pick(2) == 1;
      case 2:
        return integer();
      case 3:
        return number();
      case 4:
      case 5:
        return text();
      case 6:
        return Json(known_text());
      case 7:
        return Json::array();
      case 8:
        return array(depth);
      default:
        return object(depth);
    }
  }

  // A message that is often nearly right: a known type and known fields,
  // each of them any value at all.
  Json message() {
    if (pick(20) == 0) return value();
    Json m = Json::object();
    for (const char* key : {"type", "command", "args", "event", "payload", "op", "rect", "opacity",
                            "text", "url", "page"}) {
      if (pick(3) == 0) continue;
      m[key] = pick(2) == 0 ? Json(known_text()) : value();
    }
    if (pick(2) == 0) m["args"] = arguments();
    if (pick(3) == 0) m["rect"] = rect();
    return m;
  }

  std::uint32_t pick(std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_);
  }

 private:
  Json integer() {
    static const std::vector<Json> edges{0,
                                         -1,
                                         1u << 31,
                                         std::numeric_limits<std::uint32_t>::max(),
                                         std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::uint64_t>::max()};
    if (pick(2) == 0) return edges[pick(static_cast<std::uint32_t>(edges.size()))];
    return std::uniform_int_distribution<std::int64_t>(-100000, 100000)(random_);
  }

  Json number() {
    static const std::vector<double> edges{0.5,
                                           -0.0,
                                           1e308,
                                           -1e308,
                                           4294967296.0,
                                           2147483648.0,
                                           std::numeric_limits<double>::denorm_min()};
    if (pick(2) == 0) return edges[pick(static_cast<std::uint32_t>(edges.size()))];
    return std::uniform_real_distribution<double>(-1e6, 1e6)(random_);
  }

  Json text() {
    std::string s;
    const auto length = pick(12);
    for (std::uint32_t i = 0; i < length; ++i) s.push_back(static_cast<char>(pick(256)));
    return s;
  }

  std::string known_text() {
    static const std::vector<std::string> known{"invoke",
                                                "emit",
                                                "window",
                                                "clipboard",
                                                "open",
                                                "read",
                                                "write",
                                                "setShape",
                                                "setOpacity",
                                                "scaleFactor",
                                                "close",
                                                "minimize",
                                                "toggleMaximize",
                                                "startDragging",
                                                "all_kinds",
                                                "bv:settings-changed",
                                                "https://example.com/",
                                                "",
                                                std::string("a\0b", 3)};
    return known[pick(static_cast<std::uint32_t>(known.size()))];
  }

  Json array(int depth) {
    Json a = Json::array();
    for (auto n = pick(4); n > 0; --n) a.push_back(value(depth + 1));
    return a;
  }

  Json object(int depth) {
    Json o = Json::object();
    for (auto n = pick(4); n > 0; --n) o[known_text()] = value(depth + 1);
    return o;
  }

  Json arguments() {
    Json args = Json::object();
    for (const char* key : {"text", "maybe", "flag", "number", "whole"}) {
      if (pick(4) != 0) args[key] = value();
    }
    return args;
  }

  Json rect() {
    Json r = Json::object();
    for (const char* key : {"x", "y", "width", "height", "radius"}) {
      if (pick(6) != 0) r[key] = pick(2) == 0 ? number() : value();
    }
    return r;
  }

  std::mt19937 random_;
};

TEST(PageRouterFuzz, EveryMessageIsAnsweredOnceAndNoneThrows) {
  CommandTable table;
  table.add("all_kinds", RunsOn::ui, [](ArgReader& args) -> CommandWork {
    Json read = {args.text("text"), args.optional_text("maybe").value_or("-"), args.boolean("flag"),
                 args.number("number"), args.whole_number("whole")};
    return [read]() -> Result<Json> { return read; };
  });
  runtime::ThreadPool pool{1};
  Dispatcher dispatcher{table, pool};
  platform::fake::FakeWindow window{"main"};
  platform::fake::RecordingEventSink events;
  platform::fake::FakeClipboard clipboard;
  NoLinks links;
  const PageRouter router{{dispatcher, events, &clipboard, &links}};

  const auto seed = static_cast<std::uint32_t>(std::random_device{}());
  RandomJson random(seed);
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  int routed = 0;
  while (std::chrono::steady_clock::now() < deadline && routed < 200000) {
    const Json message = random.message();
    testing::CapturedReply captured;
    router.route(window, message, captured.reply());
    ASSERT_TRUE(captured.ready()) << "seed " << seed << ": "
                                  << message.dump(-1, ' ', false, Json::error_handler_t::replace);
    ASSERT_EQ(captured.deliveries(), 1) << "seed " << seed;
    ++routed;
  }
  EXPECT_GT(routed, 1000);
}

}  // namespace
}  // namespace bv::bridge

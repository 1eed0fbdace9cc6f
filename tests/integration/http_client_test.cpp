// The HTTP client's own behaviour against a loopback stand-in: time limit,
// redirects and streamed bodies.
#include <gtest/gtest.h>

#include "http/client.hpp"
#include "support/stand_in_server.hpp"

namespace bv::http {
namespace {

using namespace std::chrono_literals;
using testing::ReceivedRequest;
using testing::ScriptedReply;

class HttpClient : public ::testing::Test {
 protected:
  Result<Response> get(const std::string& path, ClientOptions options = {}) {
    auto client = Client::build(options);
    EXPECT_TRUE(client.ok());
    return client->send({Method::get, server_.root(path), {}, NoBody{}});
  }

  testing::StandInServer server_;
};

TEST_F(HttpClient, TimeLimitBeforeTheReplyIsASendFailure) {
  server_.on("GET", "/slow", [](const ReceivedRequest&) {
    // Five times the 200 ms limit, so the limit runs out before any reply exists.
    std::this_thread::sleep_for(1s);
    return ScriptedReply{};
  });
  const auto start = std::chrono::steady_clock::now();
  auto r = get("/slow", ClientOptions{200ms});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.message(), "error sending request for url (" + server_.root("/slow") + ")");
  // Lies between the 200 ms limit and the 1 s delay, so a client that sat out the delay fails here
  // even if it reported the right error.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
}

class HttpRedirects : public ::testing::Test {
 protected:
  HttpRedirects() {
    server_.Get("/loop",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server_.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname");
    });
    server_.Get("/moved",
                [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/here"); });
    // Echoes the Authorization header as the body, which shows the test whether the header
    // survived the redirect.
    server_.Get("/here", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Authorization"), "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Binding came first, so port_ is final before the thread starts. The wait below keeps
    // requests and stop() from coming before the server runs.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~HttpRedirects() override {
    server_.stop();
    // Needs stop() first, which ends listen_after_bind(); destroying a thread still joinable would
    // terminate the process.
    thread_.join();
  }

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  Result<Response> get(const std::string& path) {
    auto client = Client::build();
    EXPECT_TRUE(client.ok());
    return client->send({Method::get, url(path), {{"Authorization", "Bearer k"}}, NoBody{}});
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpRedirects, SameHostRedirectIsFollowed) {
  auto r = get("/moved");
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "Bearer k");
}

TEST_F(HttpRedirects, EndlessOrNonHttpRedirectFails) {
  for (const char* path : {"/loop", "/to-file"}) {
    auto r = get(path);
    ASSERT_FALSE(r.ok()) << path;
    // The URL quoted is the one first asked for, not the redirect's target.
    EXPECT_EQ(r.message(), "error following redirect for url (" + url(path) + ")");
  }
}

// Collects what a streamed reply hands over, and stops when told to.
class CountingSink final : public BodySink {
 public:
  explicit CountingSink(std::size_t stop_after) : stop_after_(stop_after) {}
  bool begin(int s, std::optional<std::uint64_t> length) override {
    status = s;
    announced = length;
    return true;
  }
  bool write(std::string_view chunk) override {
    received += chunk.size();
    // The chunk that reaches the limit is already counted. A limit of 1 stops at the first
    // non-empty chunk; size + 1 is never reached.
    return received < stop_after_;
  }
  int status = 0;
  std::optional<std::uint64_t> announced;
  std::size_t received = 0;

 private:
  std::size_t stop_after_;
};

TEST_F(HttpClient, StreamsTheBodyToASink) {
  const std::string big(3'000'000, 'z');
  server_.on("GET", "/big", ScriptedReply{200, big, "application/octet-stream"});

  auto client = Client::build();
  ASSERT_TRUE(client.ok());
  CountingSink whole(big.size() + 1);
  auto r = client->stream({Method::get, server_.root("/big"), {}, NoBody{}}, whole);
  ASSERT_TRUE(r.ok()) << r.message();
  EXPECT_EQ(r->status, 200);
  EXPECT_FALSE(r->body_error);
  EXPECT_EQ(whole.announced, big.size());
  EXPECT_EQ(whole.received, big.size());

  auto again = Client::build();
  ASSERT_TRUE(again.ok());
  CountingSink stopping(1);
  auto stopped = again->stream({Method::get, server_.root("/big"), {}, NoBody{}}, stopping);
  // A sink that stops is no failed Result: the reply stands and body_error marks the cut.
  ASSERT_TRUE(stopped.ok()) << stopped.message();
  EXPECT_TRUE(stopped->body_error);
  EXPECT_LT(stopping.received, big.size());
}

}  // namespace
}  // namespace bv::http

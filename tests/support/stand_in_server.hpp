// A loopback HTTP server standing in for an outside service: it records
// every request it receives and answers with what the test scripted.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bv::testing {

struct ReceivedPart {
  std::string name;
  std::string file_name;
  std::string content_type;
  std::string data;
};

struct ReceivedRequest {
  std::string method;
  std::string target;  // path and query, as sent
  httplib::Headers headers;
  std::string body;                 // a body that is not multipart
  std::vector<ReceivedPart> parts;  // multipart parts, in order
  std::size_t body_bytes = 0;       // all the body's bytes, kept or not

  std::optional<std::string> header(const std::string& name) const {
    auto it = headers.find(name);
    if (it == headers.end()) return std::nullopt;
    return it->second;
  }
};

struct ScriptedReply {
  int status = 200;
  std::string body = "{}";
  std::string content_type = "application/json";
  // Announce the body's length but close the connection half-way through.
  bool cut_short = false;
  // Send the body in chunks without announcing its length.
  bool chunked = false;
  // Send the body over and over until the client goes away: in chunks, or
  // announcing `claimed_length` when given.
  bool endless = false;
  std::optional<std::size_t> claimed_length = std::nullopt;
};

class StandInServer {
 public:
  using Responder = std::function<ScriptedReply(const ReceivedRequest&)>;

  StandInServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      ReceivedRequest r{req.method, req.target, req.headers, req.body, {}};
      answer(std::move(r), res);
    });
    server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) {
      ReceivedRequest r{req.method, req.target, req.headers, {}, {}};
      const bool keep = keep_bodies_;
      if (req.is_multipart_form_data()) {
        reader(
            [&](const httplib::MultipartFormData& part) {
              r.parts.push_back({part.name, part.filename, part.content_type, {}});
              return true;
            },
            [&](const char* data, std::size_t n) {
              if (keep) r.parts.back().data.append(data, n);
              r.body_bytes += n;
              return true;
            });
      } else {
        reader([&](const char* data, std::size_t n) {
          if (keep) r.body.append(data, n);
          r.body_bytes += n;
          return true;
        });
      }
      answer(std::move(r), res);
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // This httplib has no wait_until_ready().
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  ~StandInServer() { stop(); }
  StandInServer(const StandInServer&) = delete;
  StandInServer& operator=(const StandInServer&) = delete;

  // After this, connections to the port are refused.
  void stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

  // Answers METHOD on an exact path (query excluded); anything unscripted
  // gets 404.
  void on(const std::string& method, const std::string& path, Responder responder) {
    std::lock_guard lock(mutex_);
    routes_[method + " " + path] = std::move(responder);
  }
  void on(const std::string& method, const std::string& path, ScriptedReply reply) {
    on(method, path, [reply](const ReceivedRequest&) { return reply; });
  }

  std::string root(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Only counts the bytes of request bodies from now on, for uploads
  // larger than a test should hold.
  void count_bodies_only() { keep_bodies_ = false; }

  std::vector<ReceivedRequest> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  void answer(ReceivedRequest request, httplib::Response& res) {
    const auto query = request.target.find('?');
    const std::string key = request.method + " " + request.target.substr(0, query);
    Responder responder;
    {
      std::lock_guard lock(mutex_);
      received_.push_back(request);
      if (auto it = routes_.find(key); it != routes_.end()) responder = it->second;
    }
    ScriptedReply reply = responder ? responder(request) : ScriptedReply{404, "", "text/plain"};
    res.status = reply.status;
    if (reply.endless) {
      auto repeat = [body = reply.body](std::size_t, httplib::DataSink& sink) {
        return sink.write(body.data(), body.size());
      };
      if (reply.claimed_length) {
        res.set_content_provider(
            *reply.claimed_length, reply.content_type.c_str(),
            [repeat](std::size_t offset, std::size_t, httplib::DataSink& sink) {
              return repeat(offset, sink);
            });
      } else {
        res.set_chunked_content_provider(reply.content_type.c_str(), repeat);
      }
      return;
    }
    if (reply.chunked) {
      res.set_chunked_content_provider(
          reply.content_type.c_str(),
          [body = reply.body](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= body.size()) {
              sink.done();
              return true;
            }
            const std::size_t n = std::min<std::size_t>(4096, body.size() - offset);
            sink.write(body.data() + offset, n);
            return true;
          });
      return;
    }
    if (!reply.cut_short) {
      res.set_content(reply.body, reply.content_type.c_str());
      return;
    }
    const std::string half = reply.body.substr(0, reply.body.size() / 2);
    res.set_content_provider(reply.body.size(), reply.content_type.c_str(),
                             [half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                               if (offset == 0) sink.write(half.data(), half.size());
                               return offset == 0;
                             });
  }

  httplib::Server server_;
  std::atomic<bool> keep_bodies_ = true;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Responder> routes_;
  std::vector<ReceivedRequest> received_;
};

}  // namespace bv::testing

// The answer to one request of a page. Every request gets exactly one
// answer: a Reply that is dropped unanswered rejects the request, so a page
// never waits forever on a promise.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "base/json.hpp"
#include "base/result.hpp"

namespace bv::platform {

// Delivers an answer to the page; implementations may be called from any
// thread and hand the answer to the UI thread themselves.
class ReplySink {
 public:
  virtual ~ReplySink() = default;
  virtual void deliver(Result<Json> answer) = 0;
};

class Reply {
 public:
  explicit Reply(std::shared_ptr<ReplySink> sink) : sink_(std::move(sink)) {}
  Reply(Reply&&) noexcept = default;
  Reply& operator=(Reply&&) noexcept = delete;
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  ~Reply() {
    if (sink_) sink_->deliver(error("the command ended without a reply"));
  }

  void send(Result<Json> answer) {
    if (auto sink = std::exchange(sink_, nullptr)) sink->deliver(std::move(answer));
  }
  void resolve(Json value) { send(std::move(value)); }
  void reject(std::string message) { send(error(std::move(message))); }

 private:
  std::shared_ptr<ReplySink> sink_;
};

}  // namespace bv::platform

// The core's events for one window's page, until the page's standing
// request collects them.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace bv::bridge {

// The events of one window, each a record in JSON text, until its page
// collects them. A page collects with one standing request at a time.
class EventQueue {
 public:
  // Answers a collecting request with a JSON array of records.
  using Collector = std::function<void(std::string records)>;
  // A page that stopped collecting must not make the core grow without end;
  // the oldest records go first.
  static constexpr std::size_t most_queued = 10000;

  void push(std::string record) {
    if (records_.size() >= most_queued) records_.pop_front();
    records_.push_back(std::move(record));
    if (waiting_) std::exchange(waiting_, nullptr)(take_all());
  }

  // Answers at once when records are queued; otherwise waits for the next.
  // A request still waiting from before is answered with none.
  void collect(Collector collector) {
    if (waiting_) std::exchange(waiting_, nullptr)("[]");
    if (records_.empty()) {
      waiting_ = std::move(collector);
      return;
    }
    collector(take_all());
  }

  std::size_t queued() const { return records_.size(); }
  bool waiting() const { return static_cast<bool>(waiting_); }

 private:
  std::string take_all() {
    std::string records = "[";
    for (const std::string& record : records_) {
      if (records.size() > 1) records += ',';
      records += record;
    }
    records_.clear();
    return records + "]";
  }

  std::deque<std::string> records_;
  Collector waiting_;
};

}  // namespace bv::bridge

// A page's messages in the order the page sent them. Each message is a
// request of its own, numbered by the page, and requests may reach the core
// in another order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bv::bridge {

// Requests may reach the core in another order than the page sent them, but
// the core must act on a page's messages in the page's order: a later save
// must never be overtaken by an earlier one. A page numbers its messages
// from 0 at every load and names the load with a token of its own.
template <class Message>
class MessageOrder {
 public:
  // A page that lost a message midway must not stall for good.
  static constexpr std::size_t most_held = 64;

  // Takes message `number` of the load `page`; returns the messages now
  // due, in the page's order.
  std::vector<Message> take(const std::string& page, std::uint64_t number, Message message) {
    std::vector<Message> due;
    if (page != page_) {
      // A new load: what the old one still had held goes first.
      release_all(due);
      page_ = page;
      next_ = 0;
    }
    if (number < next_ || held_.count(number) != 0) {
      due.push_back(std::move(message));  // late or repeated: no order left to keep
      return due;
    }
    held_.emplace(number, std::move(message));
    if (held_.size() > most_held) next_ = held_.begin()->first;
    for (auto it = held_.begin(); it != held_.end() && it->first == next_; it = held_.erase(it)) {
      due.push_back(std::move(it->second));
      ++next_;
    }
    return due;
  }

  bool holding() const { return !held_.empty(); }

  // Gives up waiting for the missing ones: the held messages, in order.
  std::vector<Message> release() {
    std::vector<Message> due;
    if (!held_.empty()) next_ = held_.rbegin()->first + 1;
    release_all(due);
    return due;
  }

 private:
  void release_all(std::vector<Message>& due) {
    for (auto& entry : held_) due.push_back(std::move(entry.second));
    held_.clear();
  }

  std::string page_;
  std::uint64_t next_ = 0;
  std::map<std::uint64_t, Message> held_;
};

}  // namespace bv::bridge

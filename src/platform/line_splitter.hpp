// A child's output stream cut into lines as its chunks arrive, for the
// backends' reader threads. Pure logic, no OS calls.
#pragma once

#include <cstddef>
#include <string>

#include "platform/process.hpp"

namespace bv::platform {

class LineSplitter {
 public:
  explicit LineSplitter(const LineHandler& on_line) : on_line_(on_line) {}

  // Hands over every complete line in the chunk. Once the handler has said
  // stop, chunks are taken and dropped: the reader keeps draining the pipe
  // so that the child never blocks on a full one.
  void feed(const char* data, std::size_t size) {
    if (!wanted_) return;
    pending_.append(data, size);
    std::size_t start = 0;
    for (std::size_t nl; wanted_ && (nl = pending_.find('\n', start)) != std::string::npos;
         start = nl + 1) {
      deliver(pending_.substr(start, nl - start));
    }
    pending_.erase(0, start);
  }

  // The stream has ended: a last line without a newline is handed over too.
  void finish() {
    if (wanted_ && !pending_.empty()) deliver(std::move(pending_));
    pending_.clear();
  }

 private:
  void deliver(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    wanted_ = on_line_(line);
  }

  const LineHandler& on_line_;
  std::string pending_;
  bool wanted_ = true;
};

}  // namespace bv::platform

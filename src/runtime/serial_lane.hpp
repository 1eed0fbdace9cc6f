// Work that must happen in the order it was asked for (a key saved, then
// read back) but must not wait on the UI thread: a queue of its own whose
// tasks run one at a time on another runner's threads. A task that hangs
// holds one of those threads and its own queue, never the others.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "runtime/thread_pool.hpp"

namespace bv::runtime {

class SerialLane final : public TaskRunner {
 public:
  explicit SerialLane(TaskRunner& runner);

  // Runs after every task submitted before it has finished.
  void submit(std::function<void()> task) override;
  // Waits until every task submitted so far has finished, for at most
  // `limit`; false if some were still queued or running then.
  bool wait_idle(std::chrono::milliseconds limit);

 private:
  // Shared with the tasks handed to the runner, which may outlive the lane.
  struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> tasks;
    bool running = false;
    std::condition_variable idle;
  };
  static void drain(Queue& queue);

  TaskRunner& runner_;
  std::shared_ptr<Queue> queue_ = std::make_shared<Queue>();
};

}  // namespace bv::runtime

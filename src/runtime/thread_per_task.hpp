// The lane for long background work: every task gets a thread of its own,
// so a download, an installation or a wait on the user never holds up
// another task, however many of them run at once.
#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "runtime/thread_pool.hpp"

namespace bv::runtime {

class ThreadPerTask final : public TaskRunner {
 public:
  ThreadPerTask() = default;
  ~ThreadPerTask() override;  // waits for every task to end
  ThreadPerTask(const ThreadPerTask&) = delete;
  ThreadPerTask& operator=(const ThreadPerTask&) = delete;

  // Throws std::system_error when no thread can be started; the task is
  // then dropped unrun.
  void submit(std::function<void()> task) override;

 private:
  struct Worker {
    std::shared_ptr<std::atomic<bool>> done;
    std::thread thread;
  };
  void join_finished();

  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace bv::runtime

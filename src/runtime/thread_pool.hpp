// The background runtime: a few threads for work that waits on the network,
// child processes or the recorder, so the UI thread never does. Generic:
// what the tasks are is their callers' business.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bv::runtime {

class TaskRunner {
 public:
  virtual ~TaskRunner() = default;
  virtual void submit(std::function<void()> task) = 0;
};

class ThreadPool final : public TaskRunner {
 public:
  explicit ThreadPool(unsigned threads);
  ~ThreadPool() override;  // runs what is queued, then joins
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void submit(std::function<void()> task) override;

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace bv::runtime

/*
 * Starts a thread for each task and keeps it in a list; threads that have ended are joined on a
 * later submit, the rest in the destructor.
 */
#include "runtime/thread_per_task.hpp"

namespace bv::runtime {

ThreadPerTask::~ThreadPerTask() {
  std::lock_guard lock(mutex_);
  for (auto& w : workers_) w.thread.join();
}

void ThreadPerTask::submit(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  join_finished();
  auto done = std::make_shared<std::atomic<bool>>(false);
  // The thread touches nothing of this object, only its own flag.
  std::thread thread([task = std::move(task), done] {
    task();
    *done = true;
  });
  workers_.push_back({std::move(done), std::move(thread)});
}

void ThreadPerTask::join_finished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    // A raised flag means the task has returned, so the join below is brief.
    if (!*it->done) {
      ++it;
      continue;
    }
    it->thread.join();
    it = workers_.erase(it);
  }
}

}  // namespace bv::runtime

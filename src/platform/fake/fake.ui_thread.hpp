// A UI thread a test drives by hand: tasks posted from any thread wait
// until the test runs them, on the thread that created this object.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/ui_thread.hpp"

namespace bv::platform::fake {

class ManualUiThread final : public UiThread {
 public:
  void post_to_ui(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  bool on_ui_thread() const override { return std::this_thread::get_id() == ui_; }

  // Runs what was posted, in order; call it on the creating thread.
  std::size_t run_posted() {
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
    return tasks.size();
  }

  std::size_t waiting() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
  }

 private:
  const std::thread::id ui_ = std::this_thread::get_id();
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace bv::platform::fake

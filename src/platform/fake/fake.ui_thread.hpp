// A UI thread a test drives by hand: tasks posted from any thread wait
// until the test runs them, on the thread that created this object. Its
// clock moves only when the test moves it.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "platform/ui_thread.hpp"

namespace bv::platform::fake {

class ManualUiThread final : public UiThread, public UiTimer {
 public:
  void post_to_ui(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  bool on_ui_thread() const override { return std::this_thread::get_id() == ui_; }
  void post_to_ui_after(std::chrono::milliseconds delay, std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    timed_.emplace(now_ + delay, std::move(task));
  }

  // Moves the clock on: the timed tasks now due are posted, earliest first.
  void advance(std::chrono::milliseconds by) {
    std::lock_guard lock(mutex_);
    now_ += by;
    while (!timed_.empty() && timed_.begin()->first <= now_) {
      tasks_.push_back(std::move(timed_.begin()->second));
      timed_.erase(timed_.begin());
    }
  }
  std::size_t timed() const {
    std::lock_guard lock(mutex_);
    return timed_.size();
  }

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
  std::chrono::milliseconds now_{0};
  std::multimap<std::chrono::milliseconds, std::function<void()>> timed_;
};

}  // namespace bv::platform::fake

#include "runtime/serial_lane.hpp"

#include <utility>

namespace bv::runtime {

SerialLane::SerialLane(TaskRunner& runner) : runner_(runner) {}

void SerialLane::submit(std::function<void()> task) {
  {
    std::lock_guard lock(queue_->mutex);
    queue_->tasks.push_back(std::move(task));
    if (queue_->running) return;  // the running turn takes it next
    queue_->running = true;
  }
  try {
    runner_.submit([queue = queue_] { drain(*queue); });
  } catch (...) {
    // No turn was started, so the queue held this task alone.
    std::lock_guard lock(queue_->mutex);
    queue_->tasks.clear();
    queue_->running = false;
    throw;
  }
}

bool SerialLane::wait_idle(std::chrono::milliseconds limit) {
  std::unique_lock lock(queue_->mutex);
  return queue_->idle.wait_for(lock, limit, [this] { return !queue_->running; });
}

// One turn on the runner's thread runs what is queued until nothing is.
void SerialLane::drain(Queue& queue) {
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard lock(queue.mutex);
      if (queue.tasks.empty()) {
        queue.running = false;
        queue.idle.notify_all();
        return;
      }
      task = std::move(queue.tasks.front());
      queue.tasks.pop_front();
    }
    task();
  }
}

}  // namespace bv::runtime

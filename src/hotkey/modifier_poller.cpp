#include "hotkey/modifier_poller.hpp"

namespace bv::hotkey {

namespace {
constexpr std::size_t poller_stack_bytes = 2u << 20;
}

Status ModifierPoller::start() {
  if (thread_) return {};
  auto thread = platform::spawn_thread(poller_stack_bytes, [this] { run(); });
  if (!thread) return thread.error();
  thread_ = std::move(*thread);
  return {};
}

ModifierPoller::~ModifierPoller() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_) thread_->join();
}

void ModifierPoller::run() {
  ModifierWatch watch;
  const std::function<KeySet()> read_keys = [this] { return keys_.held_keys(); };
  for (;;) {
    // The target's lock is held only to copy it, never while polling keys
    // or reporting.
    const PollStep step = watch.poll(target_.get(), read_keys);
    if (step.edge != HotkeyEdge::none) report_(step.edge);
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, step.sleep, [this] { return stopping_; })) return;
  }
}

}  // namespace bv::hotkey

/*
 * Runs one thread that copies the target, has ModifierWatch judge the held keys, reports any edge
 * and then waits. It waits on the condition variable without a target, in the follower when key
 * events are available, and with a timeout otherwise. Changes and stopping both arrive through
 * wake(), which sets flags under mutex_ before it signals.
 */
#include "hotkey/modifier_poller.hpp"

#include <utility>

namespace bv::hotkey {

namespace {
constexpr std::size_t poller_stack_bytes = 2u << 20;
}

ModifierPoller::ModifierPoller(ModifierTarget& target, platform::KeyState& keys, Report report)
    : target_(target), keys_(keys), report_(std::move(report)) {
  // The listener runs under the target's lock and takes mutex_ inside it. Calling the target while
  // holding mutex_ would reverse that order and could deadlock.
  target_.on_change([this] { wake(false); });
}

Status ModifierPoller::start() {
  if (thread_) return {};
  auto thread = platform::spawn_thread(poller_stack_bytes, [this] { run(); });
  if (!thread) return thread.error();
  thread_ = std::move(*thread);
  return {};
}

ModifierPoller::~ModifierPoller() {
  // Detached first: on_change takes the target's lock, so once it returns no set() can call into a
  // poller being destroyed.
  target_.on_change(nullptr);
  wake(true);
  if (thread_) thread_->join();
}

void ModifierPoller::wake(bool stop) {
  std::lock_guard lock(mutex_);
  if (stop) stopping_ = true;
  target_changed_ = true;
  if (follower_) follower_->wake();
  wake_.notify_all();
}

void ModifierPoller::run() {
  ModifierWatch watch;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
      // Cleared before the target is copied, so a change from here on sets it again and cuts the
      // next wait short. Clearing it after the copy could lose a change.
      target_changed_ = false;
    }
    // The target's lock is held only to copy it, never while reading keys
    // or reporting.
    const auto target = target_.get();
    platform::KeyFollower* events = target ? follower() : nullptr;
    if (!target) drop_follower();
    const std::function<KeySet()> read_keys = [&]() -> KeySet {
      return events ? events->held_keys() : keys_.held_keys();
    };
    const PollStep step = watch.poll(target, read_keys);
    if (step.edge != HotkeyEdge::none) report_(step.edge);
    const bool stop = !target  ? wait_for_target()
                      : events ? wait_for_keys(*events)
                               : wait_for_next_poll();
    if (stop) return;
  }
}

platform::KeyFollower* ModifierPoller::follower() {
  std::unique_lock lock(mutex_);
  // A failed opening is remembered, so later rounds go straight to polling.
  if (follower_ || events_unavailable_) return follower_.get();
  lock.unlock();
  // Opening talks to the desktop: not under the lock that wake() takes.
  auto opened = keys_.follow_keys();
  // A wake() during the opening found no follower to wake, but its flag stays set and
  // wait_for_keys checks it before sleeping.
  lock.lock();
  events_unavailable_ = !opened;
  follower_ = std::move(opened);
  return follower_.get();
}

void ModifierPoller::drop_follower() {
  // Declared outside the locked block so that the follower is destroyed after mutex_ is released.
  std::unique_ptr<platform::KeyFollower> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped = std::move(follower_);
  }
}

bool ModifierPoller::wait_for_target() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return stopping_ || target_changed_; });
  return stopping_;
}

bool ModifierPoller::wait_for_keys(platform::KeyFollower& follower) {
  {
    // A wake() from now on reaches the follower; one before, this flag.
    std::lock_guard lock(mutex_);
    if (stopping_ || target_changed_) return stopping_;
  }
  follower.wait_for_change();
  std::lock_guard lock(mutex_);
  return stopping_;
}

bool ModifierPoller::wait_for_next_poll() {
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, active_poll_interval, [this] { return stopping_ || target_changed_; });
  return stopping_;
}

}  // namespace bv::hotkey

// Held keys and mouse buttons as a test sets them, from any thread; made
// with `sends_events`, it also tells followers of each change, as a desktop
// with key events does.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/key_state.hpp"

namespace bv::platform::fake {

class FakeKeyState final : public KeyState {
 public:
  explicit FakeKeyState(bool sends_events = false) : sends_events_(sends_events) {}

  KeySet held_keys() override {
    std::lock_guard lock(mutex_);
    ++reads;
    return held_;
  }
  bool mouse_button_held() override { return mouse_held; }
  std::unique_ptr<KeyFollower> follow_keys() override {
    if (!sends_events_) return nullptr;
    ++followers_opened;
    return std::make_unique<Follower>(*this);
  }

  void hold(KeySet keys) {
    std::lock_guard lock(mutex_);
    held_ = keys;
    ++changes_;
    changed_.notify_all();
  }
  std::atomic<bool> mouse_held = false;
  // Calls of held_keys() (followers read through it too), and followers
  // opened.
  std::atomic<int> reads = 0;
  std::atomic<int> followers_opened = 0;

 private:
  class Follower final : public KeyFollower {
   public:
    explicit Follower(FakeKeyState& keys) : keys_(keys), seen_(keys.changes()) {}
    KeySet held_keys() const override { return keys_.held_keys(); }
    void wait_for_change() override {
      std::unique_lock lock(keys_.mutex_);
      keys_.changed_.wait(lock, [this] { return woken_ || keys_.changes_ != seen_; });
      seen_ = keys_.changes_;
      woken_ = false;
    }
    void wake() override {
      std::lock_guard lock(keys_.mutex_);
      woken_ = true;
      keys_.changed_.notify_all();
    }

   private:
    FakeKeyState& keys_;
    long seen_;
    bool woken_ = false;  // under keys_.mutex_
  };

  long changes() {
    std::lock_guard lock(mutex_);
    return changes_;
  }

  const bool sends_events_;
  std::mutex mutex_;
  std::condition_variable changed_;
  KeySet held_;
  long changes_ = 0;
};

}  // namespace bv::platform::fake

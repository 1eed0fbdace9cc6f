// Refuses a second run of a job while the first one with that key is still
// going: two downloads of one model would write the same file. A running job
// can be asked to stop; it looks at its request itself, between steps.
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace bv::whisper {

class InFlight {
 public:
  // Releases its key when it goes out of scope.
  class Claim {
   public:
    Claim(InFlight& owner, std::string key) : owner_(&owner), key_(std::move(key)) {}
    Claim(Claim&& other) noexcept : owner_(other.owner_), key_(std::move(other.key_)) {
      other.owner_ = nullptr;
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    Claim& operator=(Claim&&) = delete;
    ~Claim() {
      if (owner_ == nullptr) return;
      std::lock_guard lock(owner_->mutex_);
      owner_->keys_.erase(key_);
      owner_->cancelled_.erase(key_);
    }

    bool cancelled() const {
      std::lock_guard lock(owner_->mutex_);
      return owner_->cancelled_.count(key_) > 0;
    }

   private:
    InFlight* owner_;
    std::string key_;
  };

  // Asks the job with this key to stop; false when none is running.
  bool cancel(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (keys_.count(key) == 0) return false;
    cancelled_.insert(key);
    return true;
  }

  // nullopt when the key is already claimed.
  std::optional<Claim> claim(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!keys_.insert(key).second) return std::nullopt;
    return std::optional<Claim>(std::in_place, *this, key);
  }

 private:
  std::mutex mutex_;
  std::set<std::string> keys_;
  std::set<std::string> cancelled_;
};

}  // namespace bv::whisper

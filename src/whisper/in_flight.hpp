// Refuses a second run of a job while the first one with that key is still
// going: two downloads of one model would write the same file.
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
    }

   private:
    InFlight* owner_;
    std::string key_;
  };

  // nullopt when the key is already claimed.
  std::optional<Claim> claim(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!keys_.insert(key).second) return std::nullopt;
    return std::optional<Claim>(std::in_place, *this, key);
  }

 private:
  std::mutex mutex_;
  std::set<std::string> keys_;
};

}  // namespace bv::whisper

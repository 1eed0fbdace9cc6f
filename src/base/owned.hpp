// The one owner of an object that lives exactly as long as it does. Never
// empty, so whoever holds one needs no null checks; neither copied nor
// moved, so references taken from it stay good. Made from a factory's
// pointer, which must not be null.
#pragma once

#include <cstdlib>
#include <memory>
#include <utility>

namespace bv {

template <class T>
class Owned {
 public:
  explicit Owned(std::unique_ptr<T> object) : object_(std::move(object)) {
    // A factory that hands back nothing has broken its promise; there is
    // no sensible way on from here.
    if (!object_) std::abort();
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  T& operator*() const { return *object_; }
  T* operator->() const { return object_.get(); }

 private:
  std::unique_ptr<T> object_;
};

}  // namespace bv

// Threads with a chosen stack size; the standard library cannot set one.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "base/result.hpp"

namespace bv::platform {

class NativeThread {
 public:
  virtual ~NativeThread() = default;
  virtual void join() = 0;
};

Result<std::unique_ptr<NativeThread>> spawn_thread(std::size_t stack_bytes,
                                                   std::function<void()> body);

}  // namespace bv::platform

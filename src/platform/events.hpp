#pragma once

#include <string_view>

#include "base/json.hpp"

namespace bv::platform {

// Delivers an event to every window's page, the sender included.
// Callable from any thread; a failure to deliver is ignored by the sender.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void emit(std::string_view event, const Json& payload) = 0;
};

}  // namespace bv::platform

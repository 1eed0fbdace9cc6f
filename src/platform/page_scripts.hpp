// The scripts a backend runs in its pages. They belong to the page protocol
// (src/bridge), which every backend shares; a backend only evaluates what
// it is given.
#pragma once

#include <string>
#include <string_view>

#include "base/json.hpp"
#include "platform/geometry.hpp"

namespace bv::platform {

class PageScripts {
 public:
  virtual ~PageScripts() = default;
  // Runs in the window's page before any script of the page's own.
  virtual std::string prelude(std::string_view window_label) const = 0;
  // Delivers an event to the page's listeners.
  virtual std::string deliver_event(std::string_view event, const Json& payload) const = 0;
  // Tells the page its window moved, with the new outer position.
  virtual std::string window_moved(PhysicalPoint position) const = 0;
};

}  // namespace bv::platform

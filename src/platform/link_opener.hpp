#pragma once

#include <string>

#include "base/result.hpp"

namespace bv::platform {

// Opens an address in the user's default browser or mail program. Which
// addresses may be opened is the page protocol's decision, not this one's.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual Status open_link(const std::string& url) = 0;
};

}  // namespace bv::platform

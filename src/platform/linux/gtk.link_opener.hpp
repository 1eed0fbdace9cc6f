#pragma once

#include "platform/link_opener.hpp"

namespace bv::platform::linux_backend {

// The desktop's default handler for the address (GIO).
class GioLinkOpener final : public LinkOpener {
 public:
  Status open_link(const std::string& url) override;
};

}  // namespace bv::platform::linux_backend

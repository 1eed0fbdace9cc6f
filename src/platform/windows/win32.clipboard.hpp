#pragma once

#include <memory>

#include "platform/clipboard.hpp"

namespace bv::platform::windows_backend {

// The clipboard as Unicode text (CF_UNICODETEXT) only.
std::unique_ptr<Clipboard> create_clipboard();

}  // namespace bv::platform::windows_backend

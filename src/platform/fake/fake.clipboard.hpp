// The clipboard as one optional text in memory.
#pragma once

#include <optional>
#include <string>

#include "platform/clipboard.hpp"

namespace bv::platform::fake {

class FakeClipboard final : public Clipboard {
 public:
  Result<std::string> read_text() override {
    if (!text) return error("the clipboard holds no text");
    return *text;
  }
  Status write_text(std::string_view t) override {
    text = std::string(t);
    return {};
  }

  std::optional<std::string> text;
};

}  // namespace bv::platform::fake

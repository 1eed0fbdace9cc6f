// The shell's plain-text clipboard: the CLIPBOARD selection, owned from the
// UI thread through GTK. Both the core (pasting) and the pages (their copy
// and paste buttons) go through it. The PRIMARY selection is served the
// same way, for the terminals whose paste keys read it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/clipboard.hpp"

namespace bv::platform::linux_backend {

class GtkTextClipboard final : public Clipboard {
 public:
  enum class Selection { clipboard, primary };
  explicit GtkTextClipboard(Selection selection) : selection_(selection) {}

  // Waits for the owner's answer while the event loop keeps running.
  Result<std::string> read_text() override;
  Status write_text(std::string_view text) override;

  // Answers later without waiting; nullopt when there is no text.
  void request_text(std::function<void(std::optional<std::string>)> done) override;

 private:
  Selection selection_;
};

}  // namespace bv::platform::linux_backend

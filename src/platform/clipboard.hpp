// The desktop's clipboard, as plain text. One instance belongs to the shell;
// it is used on the UI thread only, which is what serialises every access.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace bv::platform {

// The messages of a write that failed; every backend uses these words.
inline constexpr std::string_view clipboard_occupied_message =
    "The native clipboard is not accessible due to being held by another party.";
inline constexpr std::string_view clipboard_store_failed_message =
    "Unknown error while interacting with the clipboard: Could not place the specified text to "
    "the clipboard";

// Opening the clipboard is tried this many times, this far apart.
inline constexpr int clipboard_attempts = 6;
inline constexpr int clipboard_attempt_gap_ms = 5;

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // Fails when the clipboard is empty, holds no text or cannot be read.
  virtual Result<std::string> read_text() = 0;
  // Replaces whatever the clipboard holds with this text only.
  virtual Status write_text(std::string_view text) = 0;

  // Answers later, on the UI thread, without waiting in between; nullopt
  // when there is no text. A backend whose reads never wait may keep this.
  virtual void request_text(std::function<void(std::optional<std::string>)> done) {
    auto text = read_text();
    done(text ? std::optional<std::string>(std::move(*text)) : std::nullopt);
  }
};

}  // namespace bv::platform

// The system clipboard holds one owner at a time: another program that has
// it open makes OpenClipboard fail, so each use tries a few times first.
#include "platform/windows/win32.clipboard.hpp"

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/windows/win32.text.hpp"

namespace bv::platform::windows_backend {

namespace {

bool open_clipboard() {
  for (int attempt = 0; attempt < clipboard_attempts; ++attempt) {
    if (attempt > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(clipboard_attempt_gap_ms));
    }
    if (::OpenClipboard(nullptr)) return true;
  }
  return false;
}

class OpenedClipboard {
 public:
  OpenedClipboard() : open_(open_clipboard()) {}
  ~OpenedClipboard() {
    if (open_) ::CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool open() const { return open_; }

 private:
  bool open_;
};

// A movable memory block holding the text and its terminating zero, as
// CF_UNICODETEXT wants; null when it could not be made.
HGLOBAL global_text(std::string_view text) {
  const std::wstring units = wide(text);
  const std::size_t bytes = (units.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!block) return nullptr;
  void* at = ::GlobalLock(block);
  if (!at) {
    ::GlobalFree(block);
    return nullptr;
  }
  std::memcpy(at, units.c_str(), bytes);
  ::GlobalUnlock(block);
  return block;
}

class Win32Clipboard final : public Clipboard {
 public:
  Result<std::string> read_text() override {
    OpenedClipboard clipboard;
    if (!clipboard.open()) return error(std::string(clipboard_occupied_message));
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data) return error("the clipboard holds no text");
    const auto* units = static_cast<const wchar_t*>(::GlobalLock(data));
    if (!units) return error("the clipboard holds no text");
    // The block may be larger than the text; the text ends at its zero.
    const std::size_t capacity = ::GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && units[length] != L'\0') ++length;
    std::string text = narrow(std::wstring_view(units, length));
    ::GlobalUnlock(data);
    return text;
  }

  Status write_text(std::string_view text) override {
    OpenedClipboard clipboard;
    if (!clipboard.open()) return error(std::string(clipboard_occupied_message));
    const std::string failed(clipboard_store_failed_message);
    if (!::EmptyClipboard()) return error(failed);
    HGLOBAL block = global_text(text);
    if (!block) return error(failed);
    if (!::SetClipboardData(CF_UNICODETEXT, block)) {
      ::GlobalFree(block);  // still ours: the clipboard did not take it
      return error(failed);
    }
    return {};
  }
};

}  // namespace

std::unique_ptr<Clipboard> create_clipboard() { return std::make_unique<Win32Clipboard>(); }

}  // namespace bv::platform::windows_backend

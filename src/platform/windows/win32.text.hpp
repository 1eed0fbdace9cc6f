// Windows speaks UTF-16; the rest of the program speaks UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/windows/win32.windows.hpp"

namespace bv::platform::windows_backend {

// Invalid UTF-8 becomes U+FFFD.
std::wstring wide(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string narrow(std::wstring_view utf16);
// nullopt when the text holds an unpaired surrogate.
std::optional<std::string> narrow_exact(std::wstring_view utf16);

// The system's own description of an error code, in UTF-8, without the
// line break it ends with.
std::string error_text(DWORD code);
inline std::string last_error_text() { return error_text(::GetLastError()); }

}  // namespace bv::platform::windows_backend

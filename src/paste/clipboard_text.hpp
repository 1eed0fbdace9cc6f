// Text as the clipboard keeps it. Clipboards hand text back changed: a NUL
// ends it (the C string the reader gets stops there) and line ends come
// back in the system's own form, so "\r" may read back as "\n". A paste
// checks that the clipboard still holds its text, and that check must not
// mistake such a change for another program's text.
#pragma once

#include <string>
#include <string_view>

namespace bv::paste {

// What the paste puts on the clipboard: the text without its NULs, which no
// reader would see past.
std::string clipboard_form(std::string_view text);

// True when `read` is what the clipboard gives back for `written`: the same
// text once every "\r\n" and lone "\r" is read as "\n".
bool reads_back_as(std::string_view read, std::string_view written);

}  // namespace bv::paste

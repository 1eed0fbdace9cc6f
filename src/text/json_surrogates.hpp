// Services sometimes cut a reply between the two halves of a UTF-16
// surrogate pair and send "\ud800" on its own. Such an escape names no
// character, and a strict JSON reader refuses the whole reply for it: the
// dictation would be lost for one broken character.
#pragma once

#include <string>
#include <string_view>

namespace bv::text {

// `json` with every escape of a lone surrogate, inside a string, replaced by
// "\ufffd" (the replacement character); pairs and everything else as they
// were.
std::string with_lone_surrogates_replaced(std::string_view json);

}  // namespace bv::text

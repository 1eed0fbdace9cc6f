#pragma once

#include <string>

namespace bv::audio {

// A random (version 4) UUID in hyphenated lower-case form.
std::string new_uuid_v4();

}  // namespace bv::audio

#pragma once

#include <string_view>

namespace bv {

// Start-up failures the program cannot go on from: the message goes to
// standard error and the process ends with code 101.
[[noreturn]] void fatal(std::string_view message);

}  // namespace bv

#pragma once

#include <string_view>
#include <vector>

namespace bv {

// The start sequence. Ends the process with the exit code the event loop
// ended with; it never returns.
[[noreturn]] void run_application(const std::vector<std::string_view>& arguments);

}  // namespace bv

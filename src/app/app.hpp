#pragma once

namespace bv {

// The start sequence. Ends the process with the exit code the event loop
// ended with; it never returns.
[[noreturn]] void run_application();

}  // namespace bv

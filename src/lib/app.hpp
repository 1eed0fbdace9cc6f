#pragma once

namespace bv {

// The start sequence; returns the exit code the event loop ended with.
int run_application();

}  // namespace bv

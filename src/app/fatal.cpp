/*
 * Prints one line to standard error and ends the process at once, without running destructors or
 * exit handlers.
 */
#include "app/fatal.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bv {

void fatal(std::string_view message) {
  std::string line = "borvanta-voice: fatal: " + std::string(message) + "\n";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(101);
}

}  // namespace bv

#include <cstdio>
#include <cstdlib>

#include "lib/app.hpp"

int main() {
  int code = bv::run_application();
  // Background commands may still be waiting on the network or a child
  // process; they must not hold the program open once the main window has
  // closed, so the process ends here without unwinding them.
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(code);
}

/*
 * Hands the command line, without the program name, to the application.
 */
#include <string_view>
#include <vector>

#include "app/app.hpp"

int main(int argc, char** argv) {
  std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  bv::run_application(arguments);
}

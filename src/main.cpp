/*
 * Process entry point: hands control straight to the program's start sequence.
 */
#include "app/app.hpp"

int main() { bv::run_application(); }

#include "lib/app.hpp"

int main() { bv::run_application(); }

// Compiled by the layers tests (tests/checks/CMakeLists.txt) as if it were a
// file of one folder of src/, including one header of another.
#include BV_INCLUDED

int main() { return 0; }

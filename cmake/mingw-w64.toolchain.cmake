# Cross-builds for 64-bit Windows with MinGW-w64. Its "posix" compilers are
# the ones whose standard library has std::thread. Programs are linked
# statically, so wine (the tests' runner) needs no MinGW runtime DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(BV_MINGW_HOST x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${BV_MINGW_HOST}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BV_MINGW_HOST}-g++-posix)
set(CMAKE_RC_COMPILER ${BV_MINGW_HOST}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${BV_MINGW_HOST})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# The libraries scripts/build-windows-deps.sh built, searched like the
# toolchain's own.
if(BV_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${BV_WINDOWS_DEPS})
endif()

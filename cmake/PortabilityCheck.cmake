# Keeps the shared code portable: every source outside the platform backends
# must compile for Windows. MinGW-w64's g++ parses each file (-fsyntax-only);
# nothing is linked, so no Windows build of any library is needed. Its
# "posix" variant is the one whose standard library has std::thread.
#
# The third-party headers the shared code includes are plain portable
# headers, but the rest of /usr/include is Linux's own and must stay out of
# sight. So each of those header trees is exposed through an include folder
# of its own in the build tree, holding one symlink to it.
#
# A module's entry is declared as the Windows backend declares it, less the
# export.
#
# The target bv_portability_check checks each file again only when it or a
# header it includes has changed; the test portability_windows_syntax builds
# that target.

find_program(BV_MINGW_CXX x86_64-w64-mingw32-g++-posix)
if(NOT BV_MINGW_CXX)
  add_test(NAME portability_windows_syntax COMMAND ${CMAKE_COMMAND} -E echo
    "skipped: x86_64-w64-mingw32-g++-posix is not installed (scripts/install-deps.sh --with-tests installs it)")
  set_tests_properties(portability_windows_syntax PROPERTIES LABELS unit
    SKIP_REGULAR_EXPRESSION "^skipped: ")
  return()
endif()

set(BV_PORTABILITY_DIR ${CMAKE_BINARY_DIR}/portability)

# One header of each tree the shared code includes; the symlink goes to the
# tree's first path component (a folder, or the header itself).
set(BV_PORTABLE_HEADERS
  nlohmann/json.hpp      # nlohmann-json3-dev
  curl/curl.h            # libcurl4-openssl-dev
  zip.h zipconf.h        # libzip-dev
  brotli/decode.h        # libbrotli-dev
  sodium.h sodium/core.h)  # libsodium-dev
set(BV_PORTABLE_INCLUDES)
foreach(header IN LISTS BV_PORTABLE_HEADERS)
  find_path(found_dir ${header} REQUIRED NO_CACHE)
  string(REGEX REPLACE "/+$" "" found_dir ${found_dir})
  string(REGEX REPLACE "/.*" "" entry ${header})
  string(MAKE_C_IDENTIFIER ${header} folder)
  set(include_dir ${BV_PORTABILITY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${include_dir})
  file(CREATE_LINK ${found_dir}/${entry} ${include_dir}/${entry} SYMBOLIC)
  list(APPEND BV_PORTABLE_INCLUDES -I${include_dir})
  unset(found_dir)
endforeach()

# Shared code: everything in src/ but the backends' folders.
file(GLOB_RECURSE BV_SHARED_SOURCES CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
  ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER BV_SHARED_SOURCES EXCLUDE REGEX "^src/platform/[^/]+/")

set(BV_PORTABILITY_STAMPS)
foreach(source IN LISTS BV_SHARED_SOURCES)
  set(stamp ${BV_PORTABILITY_DIR}/checked/${source}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${BV_MINGW_CXX} -std=c++20 -fsyntax-only "-DBV_MODULE_ENTRY=extern \"C\""
      -I${PROJECT_SOURCE_DIR}/src
      ${BV_PORTABLE_INCLUDES} -MMD -MF ${stamp}.d -MT ${stamp} ${PROJECT_SOURCE_DIR}/${source}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    DEPFILE ${stamp}.d
    COMMENT "Windows syntax check of ${source}"
    VERBATIM)
  list(APPEND BV_PORTABILITY_STAMPS ${stamp})
endforeach()
add_custom_target(bv_portability_check DEPENDS ${BV_PORTABILITY_STAMPS})

add_test(NAME portability_windows_syntax
  COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target bv_portability_check)
set_tests_properties(portability_windows_syntax PROPERTIES LABELS unit TIMEOUT 1200)

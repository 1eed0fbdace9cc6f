# The libraries of a Windows build, under the names the Linux build gets
# from pkg-config. They come static from scripts/build-windows-deps.sh's
# prefix (BV_WINDOWS_DEPS) and MinGW's zlib; their headers are system
# headers, so their own warnings stay out of ours. nlohmann's JSON is
# header-only and portable: its folder alone is taken from the build
# machine, never the rest of its /usr/include.
if(NOT BV_WINDOWS_DEPS)
  message(FATAL_ERROR "BV_WINDOWS_DEPS must name the prefix scripts/build-windows-deps.sh built")
endif()

function(bv_static_import target)
  cmake_parse_arguments(arg "" "" "LIBS;SYSTEM_LIBS;DEFINES" ${ARGN})
  set(paths)
  foreach(names IN LISTS arg_LIBS)
    string(REPLACE "|" ";" names "${names}")
    list(GET names 0 first)
    find_library(BV_LIB_${first} NAMES ${names} REQUIRED)
    list(APPEND paths ${BV_LIB_${first}})
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${BV_WINDOWS_DEPS}/include)
  target_link_libraries(${target} INTERFACE ${paths} ${arg_SYSTEM_LIBS})
  target_compile_definitions(${target} INTERFACE ${arg_DEFINES})
endfunction()

find_library(BV_LIB_ZLIB NAMES libz.a z REQUIRED)
bv_static_import(PkgConfig::CURL LIBS libcurl.a DEFINES CURL_STATICLIB
  SYSTEM_LIBS ${BV_LIB_ZLIB} ws2_32 crypt32 bcrypt secur32 advapi32 iphlpapi)
bv_static_import(PkgConfig::LIBZIP LIBS libzip.a SYSTEM_LIBS ${BV_LIB_ZLIB} bcrypt advapi32)
bv_static_import(PkgConfig::SODIUM LIBS libsodium.a DEFINES SODIUM_STATIC SYSTEM_LIBS advapi32)
# The program only decodes its embedded pages; brotli names its static
# libraries "-static" in some versions.
bv_static_import(PkgConfig::BROTLI LIBS "libbrotlidec-static.a|libbrotlidec.a"
  "libbrotlicommon-static.a|libbrotlicommon.a")

find_path(BV_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(BV_JSON_INCLUDE ${CMAKE_BINARY_DIR}/windows-include/nlohmann_json)
file(MAKE_DIRECTORY ${BV_JSON_INCLUDE})
file(CREATE_LINK ${BV_JSON_DIR}/nlohmann ${BV_JSON_INCLUDE}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${BV_JSON_INCLUDE})

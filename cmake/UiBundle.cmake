# Builds the pages with Vite and embeds every file of the output in the
# executable, brotli-compressed and keyed by its path.
set(BV_UI_DIR ${CMAKE_CURRENT_SOURCE_DIR}/ui)
set(BV_UI_DIST ${CMAKE_BINARY_DIR}/ui-dist)
set(BV_BUNDLE_SOURCE ${CMAKE_BINARY_DIR}/generated/bundle_data.cpp)

find_program(NPM npm REQUIRED)

file(GLOB_RECURSE BV_UI_SOURCES CONFIGURE_DEPENDS
  ${BV_UI_DIR}/src/* ${BV_UI_DIR}/public/* ${BV_UI_DIR}/*.html)
list(FILTER BV_UI_SOURCES EXCLUDE REGEX "\\.test\\.tsx?$")

add_custom_command(
  OUTPUT ${BV_UI_DIR}/node_modules/.package-lock.json
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/install-page-deps.sh
  DEPENDS ${BV_UI_DIR}/package-lock.json ${BV_UI_DIR}/package.json
  WORKING_DIRECTORY ${BV_UI_DIR}
  COMMENT "Installing the page dependencies from the lock file")

add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/ui-dist.stamp
  COMMAND ${NPM} run --silent build -- --outDir ${BV_UI_DIST} --emptyOutDir
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/ui-dist.stamp
  DEPENDS ${BV_UI_SOURCES} ${BV_UI_DIR}/node_modules/.package-lock.json
    ${BV_UI_DIR}/vite.config.ts ${BV_UI_DIR}/tsconfig.json
  WORKING_DIRECTORY ${BV_UI_DIR}
  COMMENT "Building the pages")

# The tool runs on the build machine. A cross-build compiles it with that
# machine's own compiler and brotli rather than as a program of the target.
if(CMAKE_CROSSCOMPILING)
  find_program(BV_HOST_CXX NAMES c++ g++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(BV_EMBED_BUNDLE ${CMAKE_BINARY_DIR}/host/embed_bundle)
  add_custom_command(
    OUTPUT ${BV_EMBED_BUNDLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
    COMMAND ${BV_HOST_CXX} -std=c++20 -O2 ${PROJECT_SOURCE_DIR}/tools/embed_bundle.cpp
      -o ${BV_EMBED_BUNDLE} -lbrotlienc
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/embed_bundle.cpp
    COMMENT "Building the page embedder for this machine")
else()
  add_executable(embed_bundle tools/embed_bundle.cpp)
  target_link_libraries(embed_bundle PRIVATE PkgConfig::BROTLI)
  set(BV_EMBED_BUNDLE embed_bundle)
endif()

add_custom_command(
  OUTPUT ${BV_BUNDLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${BV_EMBED_BUNDLE} ${BV_UI_DIST} ${BV_BUNDLE_SOURCE}
  DEPENDS ${BV_EMBED_BUNDLE} ${CMAKE_BINARY_DIR}/ui-dist.stamp
  COMMENT "Embedding the pages")
# The library of src/bundle compiles the generated file in its own folder.
add_custom_target(bv_bundle_data DEPENDS ${BV_BUNDLE_SOURCE})

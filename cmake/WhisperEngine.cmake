# The whisper.cpp engine that ships with the program on Linux. It is built
# once per machine, outside the build tree, by scripts/build-whisper-engine.sh
# (from the unmodified upstream tree of a pinned npm package); here the build
# links to it beside the program, so a build finds it where an installation
# does, installs it under lib/borvanta-voice/whisper-engine, and tells the
# core its place and version.
include(GNUInstallDirs)
set(BV_WHISPER_ENGINE_SCRIPT ${PROJECT_SOURCE_DIR}/scripts/build-whisper-engine.sh)
# Another version or build script is another cache folder: configure again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BV_WHISPER_ENGINE_SCRIPT})
execute_process(COMMAND ${BV_WHISPER_ENGINE_SCRIPT} --where
  OUTPUT_VARIABLE BV_WHISPER_ENGINE_CACHE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${BV_WHISPER_ENGINE_SCRIPT} --version
  OUTPUT_VARIABLE BV_WHISPER_ENGINE_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(BV_WHISPER_ENGINE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/borvanta-voice/whisper-engine)
set(BV_WHISPER_ENGINE_LINK ${CMAKE_BINARY_DIR}/whisper-engine)
add_custom_command(OUTPUT ${BV_WHISPER_ENGINE_CACHE}/whisper-cli
  COMMAND ${BV_WHISPER_ENGINE_SCRIPT}
  DEPENDS ${BV_WHISPER_ENGINE_SCRIPT}
  USES_TERMINAL
  COMMENT "Building the whisper.cpp engine (once per machine, into ${BV_WHISPER_ENGINE_CACHE})")
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/whisper-engine.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -f ${BV_WHISPER_ENGINE_LINK}
  COMMAND ${CMAKE_COMMAND} -E create_symlink ${BV_WHISPER_ENGINE_CACHE} ${BV_WHISPER_ENGINE_LINK}
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/whisper-engine.stamp
  DEPENDS ${BV_WHISPER_ENGINE_CACHE}/whisper-cli)
add_custom_target(bv_whisper_engine ALL DEPENDS ${CMAKE_BINARY_DIR}/whisper-engine.stamp)

file(RELATIVE_PATH bv_whisper_engine_from_program
  /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${BV_WHISPER_ENGINE_INSTALL_DIR})
set_property(SOURCE ${PROJECT_SOURCE_DIR}/src/whisper/bundled.cpp TARGET_DIRECTORY bv_whisper
  APPEND PROPERTY COMPILE_DEFINITIONS
  BORVANTA_VOICE_WHISPER_ENGINE_VERSION="${BV_WHISPER_ENGINE_VERSION}"
  BORVANTA_VOICE_WHISPER_ENGINE_DIR="${bv_whisper_engine_from_program}")

install(DIRECTORY ${BV_WHISPER_ENGINE_CACHE}/ DESTINATION ${BV_WHISPER_ENGINE_INSTALL_DIR}
  USE_SOURCE_PERMISSIONS)
# The engine's libraries are its own, found beside it: dpkg-shlibdeps looks
# for them there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${BV_WHISPER_ENGINE_CACHE})

# What an installation holds and how the Debian package is made from it:
# the program and its modules, its desktop entry, its icons in every hicolor size (rendered
# from our SVG with rsvg-convert) and its AppStream metainfo. scripts/release.sh
# drives CPack and builds the per-user installer from the same files.
include(GNUInstallDirs)

set(BV_APP_ID dev.quorbentide.voice)
set(BV_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging/linux)
set(BV_ICON_SIZES 16 22 24 32 48 64 128 256 512)

find_program(BV_RSVG_CONVERT rsvg-convert REQUIRED)
set(BV_ICON_PNGS)
foreach(size IN LISTS BV_ICON_SIZES)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${BV_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps
    COMMAND ${BV_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${BV_PACKAGING_DIR}/${BV_APP_ID}.svg
    DEPENDS ${BV_PACKAGING_DIR}/${BV_APP_ID}.svg
    COMMENT "Rendering the ${size} px icon")
  list(APPEND BV_ICON_PNGS ${png})
endforeach()
add_custom_target(bv_icons ALL DEPENDS ${BV_ICON_PNGS})

# The release date is the day the package is configured.
string(TIMESTAMP BV_RELEASE_DATE "%Y-%m-%d" UTC)
set(RELEASE_DATE ${BV_RELEASE_DATE})
configure_file(${BV_PACKAGING_DIR}/${BV_APP_ID}.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/${BV_APP_ID}.metainfo.xml @ONLY)

# The copyright notes: ours, and those of the whisper.cpp engine that ships
# with the program (cmake/WhisperEngine.cmake).
configure_file(${BV_PACKAGING_DIR}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/borvanta-voice)

install(TARGETS borvanta-voice RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${BV_PACKAGING_DIR}/${BV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${BV_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BV_PACKAGING_DIR}/${BV_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS BV_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/${BV_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_PACKAGE_NAME borvanta-voice)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorbentide")
set(CPACK_PACKAGE_CONTACT "Quorbentide <releases@quorbentide.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dictate into any application")
set(CPACK_PACKAGE_DESCRIPTION "Press a global hotkey in any application, speak, and the text
appears where you were typing, transcribed by a cloud speech service or
on this machine with whisper.cpp.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY borvanta-voice)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://releases.quorbentide.dev/voice/")
# The libraries' packages, as dpkg-shlibdeps finds them for the program and
# its modules (installed by bv_module() of the platform backend).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debug information goes to a -dbgsym package of its own: CPack splits it
# off the unstripped program and strips the program as it does, so the files
# must not be stripped before (CPACK_STRIP_FILES stays off).
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_GENERATOR DEB)
include(CPack)

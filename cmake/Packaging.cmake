# What a desktop and a distribution need beside the game: icons drawn from the
# sprites, the desktop entry, AppStream metadata, manual pages and the Debian
# copyright and changelog; the install rules that put them (and the game, its
# tools and its data) in place; and the Debian package made by CPack
# (`cpack -G DEB` in the build folder), with its tests.
#
# cmake --install build --prefix PREFIX puts the game in PREFIX/libexec/zarnova,
# its data in PREFIX/share/zarnova, a launcher PREFIX/bin/zarnova that runs the
# game from the data folder, the simulator and the soak beside the launcher,
# and the rest where desktops look for it.
include(GNUInstallDirs)

set(ZARNOVA_APP_ID io.github.zarnova.Zarnova)
set(ZARNOVA_PACKAGE_MAINTAINER "The ZARNOVA team <zarnova@users.noreply.github.com>"
  CACHE STRING "Maintainer named in the Debian package")

# ---- icons: the squids over the cannon, PNG with a transparent margin --------
add_executable(zarnova-gen-icon tools/assetgen/gen_icon.cpp)
target_link_libraries(zarnova-gen-icon PRIVATE zarnova_sim)
set(ZARNOVA_ICON_SIZES 48 64 128 256)
set(ZARNOVA_ICON_FILES)
foreach(size IN LISTS ZARNOVA_ICON_SIZES)
  set(icon ${CMAKE_CURRENT_BINARY_DIR}/icons/zarnova-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
    COMMAND zarnova-gen-icon ${icon} ${size}
    DEPENDS zarnova-gen-icon VERBATIM)
  list(APPEND ZARNOVA_ICON_FILES ${icon})
endforeach()

# ---- manual pages (section 6), the version filled in, gzipped as Debian wants -
find_program(GZIP_PROGRAM gzip REQUIRED)
set(ZARNOVA_MAN_PAGES zarnova zarnova-sim zarnova-soak)
if(TARGET zarnova-demo)
  list(APPEND ZARNOVA_MAN_PAGES zarnova-demo)
endif()
set(ZARNOVA_GZIPPED_DOCS)
foreach(page IN LISTS ZARNOVA_MAN_PAGES)
  configure_file(packaging/man/${page}.6.in man/${page}.6 @ONLY)
  set(gzipped ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.6.gz)
  # -n leaves out the name and time, so the same page gives the same bytes.
  add_custom_command(OUTPUT ${gzipped}
    COMMAND ${GZIP_PROGRAM} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.6
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/${page}.6 VERBATIM)
  list(APPEND ZARNOVA_GZIPPED_DOCS ${gzipped})
endforeach()
set(ZARNOVA_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${ZARNOVA_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/doc
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog
    ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog
  COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog
  DEPENDS packaging/changelog VERBATIM)
add_custom_target(zarnova_desktop_files ALL
  DEPENDS ${ZARNOVA_ICON_FILES} ${ZARNOVA_GZIPPED_DOCS} ${ZARNOVA_CHANGELOG})

# ---- install ------------------------------------------------------------------
file(RELATIVE_PATH DATA_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/zarnova)
file(RELATIVE_PATH GAME_FROM_BIN /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBEXECDIR}/zarnova/zarnova)
configure_file(packaging/zarnova.in launcher/zarnova @ONLY)
install(TARGETS zarnova RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/zarnova)
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/launcher/zarnova DESTINATION ${CMAKE_INSTALL_BINDIR})
# Debian keeps games in /usr/games; the launcher stays in bin as well, because
# root's PATH (and some desktops') has no games folder.
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/launcher/games)
file(CREATE_LINK ../${CMAKE_INSTALL_BINDIR}/zarnova ${CMAKE_CURRENT_BINARY_DIR}/launcher/games/zarnova
  SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/launcher/games/zarnova DESTINATION games)
set(ZARNOVA_TOOLS zarnova-sim zarnova-soak)
if(TARGET zarnova-demo)
  list(APPEND ZARNOVA_TOOLS zarnova-demo)
endif()
install(TARGETS ${ZARNOVA_TOOLS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES assets/foell.bmp DESTINATION ${CMAKE_INSTALL_DATADIR}/zarnova)
install(DIRECTORY assets/hangok DESTINATION ${CMAKE_INSTALL_DATADIR}/zarnova)
install(FILES packaging/zarnova.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${ZARNOVA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ZARNOVA_ICON_SIZES)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/zarnova-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zarnova.png)
endforeach()
install(FILES ${ZARNOVA_GZIPPED_DOCS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${ZARNOVA_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# ---- the Debian package: cpack -G DEB in the build folder ---------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnova)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZARNOVA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "arcade shooter with crumbling shields, a flying saucer and a boss")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "ZARNOVA is a small arcade shooter played with the keyboard in one window.
Your cannon sits at the bottom of the field; five waves of eight aliens
sweep across the screen, step down at the edges and drop bombs, while three
shields of single-pixel bricks crumble under fire. Shoot down the saucer for
a triple shot or an extra life, earn the letters of BONUS, and face the boss
on the sixth level. The texts are in Hungarian and in English.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/zarnova/zarnova)
# zarnova_1.0_amd64.deb, as Debian names its packages.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The dependencies come from the binaries themselves: dpkg-shlibdeps reads the
# libraries they link (SDL2, SDL2_mixer, the C and C++ runtimes) and Debian's
# symbols files give each its lowest version, so the list stays right when a
# library is added or a build links another version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

# ---- tests: the package built, checked by the validators, and started ------
if(ZARNOVA_TESTS AND NOT ZARNOVA_SANITIZE)
  set(ZARNOVA_PACKAGE_OUT ${CMAKE_CURRENT_BINARY_DIR}/package-test)
  add_test(NAME package.build
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/build.sh
      ${CMAKE_CURRENT_BINARY_DIR} ${ZARNOVA_PACKAGE_OUT})
  add_test(NAME package.validate
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/validate.sh
      ${ZARNOVA_PACKAGE_OUT} ${ZARNOVA_APP_ID} ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME package.start
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/start.sh
      ${ZARNOVA_PACKAGE_OUT} ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(package.build PROPERTIES
    LABELS package TIMEOUT 300 FIXTURES_SETUP zarnova_deb)
  set_tests_properties(package.validate package.start PROPERTIES
    LABELS package TIMEOUT 300 FIXTURES_REQUIRED zarnova_deb SKIP_RETURN_CODE 77)
endif()

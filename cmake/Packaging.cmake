# What a desktop and a distribution need beside the game: icons drawn from the
# sprites, the desktop entry, AppStream metadata, manual pages and the Debian
# copyright and changelog; the install rules that put them (and the game, its
# tools and its data) in place; and the two Debian packages made by CPack
# (`cpack -G DEB` in the build folder), with their tests.
#
# The layout is Debian's for games: cmake --install build --prefix PREFIX puts
# a launcher PREFIX/games/zarnova that runs the game (PREFIX/libexec/zarnova)
# from its data folder (PREFIX/share/games/zarnova), the developers' tools
# beside the launcher, and the rest where desktops look for it. Nothing goes
# into PREFIX/bin. Each file belongs to one of two components, which CPack
# makes into two packages: "game" (zarnova) and "tools" (zarnova-tools).
include(GNUInstallDirs)

set(ZARNOVA_GAMES_DIR games)
set(ZARNOVA_DATA_DIR ${CMAKE_INSTALL_DATADIR}/games/zarnova)
set(ZARNOVA_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/zarnova)
# The simulator, the soak and the demo tool: for whoever works on the game or
# replays a bug report, not for playing it.
set(ZARNOVA_TOOLS zarnova-sim zarnova-soak)
if(TARGET zarnova-demo)
  list(APPEND ZARNOVA_TOOLS zarnova-demo)
endif()

set(ZARNOVA_APP_ID io.github.zarnova.Zarnova)
set(ZARNOVA_PACKAGE_MAINTAINER "The ZARNOVA team <zarnova@users.noreply.github.com>"
  CACHE STRING "Maintainer named in the Debian package")

# ---- icons: the squids over the cannon, PNG with a transparent margin --------
# Written through libpng: a build without it (PNG_FOUND off) has no icons.
add_executable(zarnova-gen-icon tools/assetgen/gen_icon.cpp)
target_link_libraries(zarnova-gen-icon PRIVATE zarnova_sim)
set(ZARNOVA_ICON_SIZES)
if(PNG_FOUND)
  set(ZARNOVA_ICON_SIZES 48 64 128 256)
endif()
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
# gzipped(OUT FILE...): the gzipped copies of FILEs, made by the build.
function(zarnova_gzipped out)
  set(gzipped_files)
  foreach(file IN LISTS ARGN)
    # -n leaves out the name and time, so the same file gives the same bytes.
    add_custom_command(OUTPUT ${file}.gz
      COMMAND ${GZIP_PROGRAM} -9nkf ${file}
      DEPENDS ${file} VERBATIM)
    list(APPEND gzipped_files ${file}.gz)
  endforeach()
  set(${out} ${gzipped_files} PARENT_SCOPE)
endfunction()
foreach(page IN LISTS ZARNOVA_TOOLS ITEMS zarnova)
  configure_file(packaging/man/${page}.6.in man/${page}.6 @ONLY)
endforeach()
list(TRANSFORM ZARNOVA_TOOLS PREPEND ${CMAKE_CURRENT_BINARY_DIR}/man/ OUTPUT_VARIABLE tool_pages)
list(TRANSFORM tool_pages APPEND .6)
zarnova_gzipped(ZARNOVA_GAME_MAN_PAGES ${CMAKE_CURRENT_BINARY_DIR}/man/zarnova.6)
zarnova_gzipped(ZARNOVA_TOOLS_MAN_PAGES ${tool_pages})
configure_file(packaging/changelog doc/changelog COPYONLY)
zarnova_gzipped(ZARNOVA_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/doc/changelog)
add_custom_target(zarnova_desktop_files ALL
  DEPENDS ${ZARNOVA_ICON_FILES} ${ZARNOVA_GAME_MAN_PAGES} ${ZARNOVA_TOOLS_MAN_PAGES}
    ${ZARNOVA_CHANGELOG})

# ---- install: the game --------------------------------------------------------
file(RELATIVE_PATH DATA_FROM_BIN /${ZARNOVA_GAMES_DIR} /${ZARNOVA_DATA_DIR})
file(RELATIVE_PATH GAME_FROM_BIN /${ZARNOVA_GAMES_DIR} /${ZARNOVA_GAME_DIR}/zarnova)
configure_file(packaging/zarnova.in launcher/zarnova @ONLY)
install(TARGETS zarnova RUNTIME DESTINATION ${ZARNOVA_GAME_DIR} COMPONENT game)
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/launcher/zarnova DESTINATION ${ZARNOVA_GAMES_DIR}
  COMPONENT game)
install(FILES assets/foell.bmp DESTINATION ${ZARNOVA_DATA_DIR} COMPONENT game)
install(DIRECTORY assets/hangok DESTINATION ${ZARNOVA_DATA_DIR} COMPONENT game)
install(FILES packaging/zarnova.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
  COMPONENT game)
install(FILES packaging/${ZARNOVA_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size IN LISTS ZARNOVA_ICON_SIZES)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/icons/zarnova-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zarnova.png
    COMPONENT game)
endforeach()
install(FILES ${ZARNOVA_GAME_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)

# ---- install: the tools, beside the launcher ----------------------------------
install(TARGETS ${ZARNOVA_TOOLS} RUNTIME DESTINATION ${ZARNOVA_GAMES_DIR} COMPONENT tools)
install(FILES ${ZARNOVA_TOOLS_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT tools)

# Each package carries the copyright and the changelog in its own doc folder.
install(FILES packaging/copyright ${ZARNOVA_CHANGELOG}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zarnova COMPONENT game)
install(FILES packaging/copyright ${ZARNOVA_CHANGELOG}
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/zarnova-tools COMPONENT tools)

# ---- the Debian packages: cpack -G DEB in the build folder --------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarnova)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${ZARNOVA_PACKAGE_MAINTAINER}")
# One package for each component: zarnova_1.0_amd64.deb and
# zarnova-tools_1.0_amd64.deb, as Debian names its packages. Each description's
# first line is its summary (no CPACK_PACKAGE_DESCRIPTION_SUMMARY, which would
# be put before both).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game tools)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME zarnova)
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME zarnova-tools)
set(CPACK_DEBIAN_GAME_DESCRIPTION
  "arcade shooter with crumbling shields, a flying saucer and a boss
ZARNOVA is a small arcade shooter played with the keyboard or a game pad in
one window. Your cannon sits at the bottom of the field; five waves of eight
aliens sweep across the screen, step down at the edges and drop bombs, while
three shields of single-pixel bricks crumble under fire. Shoot down the
saucer for a triple shot or an extra life, earn the letters of BONUS, and
face the boss on the sixth level. The texts are in Hungarian and in English.")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION
  "simulator, soak and demo recorder of the ZARNOVA arcade shooter
The tools that ZARNOVA's developers test the game with, for replaying a bug
report or checking a change:
 * zarnova-sim runs the real game headless with a fixed seed and a script of
   held keys, and writes the whole game state after every frame and
   screenshots;
 * zarnova-soak plays long wild games headless and checks the game's rules
   after every frame;
 * zarnova-demo records games played in the window, shows them again, and
   checks them headless against the state hashes they store.
They read the game's pictures and sounds, which the zarnova package holds.")
# The tools read the game's pictures and sounds from its package.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_TOOLS_DEPENDS game)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/zarnova/zarnova)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The dependencies come from the binaries themselves: dpkg-shlibdeps reads the
# libraries they link (SDL2, SDL2_mixer, libpng, the C and C++ runtimes) and
# Debian's symbols files give each its lowest version, so the list stays right
# when a library is added or a build links another version.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A cross build (cmake/CrossToolchain.cmake) is packaged for its target,
# zarnova_1.0_arm64.deb and the like, and its dependencies are read from the
# libraries of its root, as recorded in the root's own package database that
# ./cross.sh --package makes beside it (ROOT.dpkg): dpkg-shlibdeps is told the
# architecture, the root's library folders and that database.
if(CMAKE_CROSSCOMPILING AND ZARNOVA_DEBIAN_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${ZARNOVA_DEBIAN_ARCH})
  if(ZARNOVA_CROSS_ROOT)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS
      ${ZARNOVA_CROSS_ROOT}/lib/${CMAKE_LIBRARY_ARCHITECTURE}
      ${ZARNOVA_CROSS_ROOT}/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE})
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CPackCross.cmake CONTENT
      "set(ENV{DEB_HOST_ARCH} ${ZARNOVA_DEBIAN_ARCH})\nset(ENV{DPKG_ADMINDIR} ${ZARNOVA_CROSS_ROOT}.dpkg)\n")
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackCross.cmake)
  endif()
endif()

# ---- the libretro core: the package libretro-zarnova --------------------------
# The core where Debian's own cores are, its info file where RetroArch looks
# for info files (as libretro-core-info puts them), its AppStream metadata
# and the copyright; a package of its own, depending on a frontend.
if(ZARNOVA_HAVE_LIBRETRO)
  set(ZARNOVA_LIBRETRO_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/libretro)
  install(TARGETS zarnova_libretro LIBRARY DESTINATION ${ZARNOVA_LIBRETRO_DIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ COMPONENT libretro)
  install(FILES packaging/libretro/zarnova_libretro.info
    DESTINATION ${CMAKE_INSTALL_DATADIR}/libretro/info COMPONENT libretro)
  install(FILES packaging/libretro/${ZARNOVA_APP_ID}.Libretro.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT libretro)
  install(FILES packaging/copyright ${ZARNOVA_CHANGELOG}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/libretro-zarnova COMPONENT libretro)
  list(APPEND CPACK_COMPONENTS_ALL libretro)
  set(CPACK_DEBIAN_LIBRETRO_PACKAGE_NAME libretro-zarnova)
  set(CPACK_DEBIAN_LIBRETRO_PACKAGE_DEPENDS "retroarch | libretro-frontend")
  set(CPACK_DEBIAN_LIBRETRO_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_LIBRETRO_DESCRIPTION
    "libretro core of the ZARNOVA arcade shooter
ZARNOVA, the small arcade shooter with crumbling shields, a flying saucer and
a boss, as a core for RetroArch and other libretro frontends: played with a
game pad or the keyboard, with no content needed. Its save states are
deterministic, so rewind, run-ahead and netplay play the very same game; a
ZARNOVA demo file given as content is replayed and checked against the state
hashes it stores.")
endif()

include(CPack)

# ---- tests: the packages built, checked by the validators, and started ------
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
  # Every option each tool's --help lists has its entry in the tool's manual
  # page, and the page lists no option the tool does not take.
  add_test(NAME package.man_options
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/package/man_options.sh
      ${CMAKE_CURRENT_SOURCE_DIR}/packaging/man $<TARGET_FILE_DIR:zarnova-sim> ${ZARNOVA_TOOLS})
  set_tests_properties(package.man_options PROPERTIES LABELS package TIMEOUT 60)
endif()

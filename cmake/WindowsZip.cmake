# The Windows programs and what the zip a player unpacks and double-clicks
# holds (windows.sh installs it into a folder zarnova-VERSION-win64 and zips
# that into the same bytes from the same sources): the game,
# zarnova-sim and zarnova-demo, foell.bmp and hangok\ beside them, a plain
# read-me with the keys, and the licences of what is built into them. Its
# tests run the programs under Wine (label windows).

# The game is a program of the GUI subsystem: a double-click opens its window
# and no console beside it. Its lines go to standard error when it has one
# (started from a console with 2> FILE, or under Wine from a shell); started
# by a double-click it has none, and a missing file is told in a message box.
set_target_properties(zarnova PROPERTIES WIN32_EXECUTABLE ON)
target_sources(zarnova PRIVATE src/platform/sdl/windows/missing_files.cpp)
# The window opens at the screen's scale (the programs are DPI-aware), in the
# game and in the demo tool's window alike.
target_sources(zarnova_platform PRIVATE src/platform/sdl/windows/window_scale.cpp)
# The simulator and the demo tool are command-line programs (the console
# subsystem), as on Linux. The soak is a test tool of the Linux build: built
# here only when asked for.
set(ZARNOVA_WINDOWS_PROGRAMS zarnova zarnova-sim zarnova-demo)
set_target_properties(zarnova-soak PROPERTIES EXCLUDE_FROM_ALL ON)
foreach(program IN LISTS ZARNOVA_WINDOWS_PROGRAMS)
  # No symbols in what a player downloads.
  target_link_options(${program} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
endforeach()

# ---- each program's icon, version information and manifest -------------------
# The icon is the desktop one, drawn from the sprites by zarnova-gen-icon at
# every size Windows shows (lists, Explorer's views, the taskbar, Alt+Tab).
# The generator runs here, on the machine that builds: it is compiled with the
# host's own C++ compiler from the game's sprite sources, which need no
# library.
set(ZARNOVA_WINDOWS_ICON_SIZES 16 24 32 48 64 256)
find_program(ZARNOVA_HOST_CXX NAMES g++ c++ REQUIRED)
set(_icon_tool ${CMAKE_BINARY_DIR}/host/zarnova-gen-icon)
file(GLOB _icon_tool_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/gfx/*.cpp)
list(APPEND _icon_tool_sources ${PROJECT_SOURCE_DIR}/tools/assetgen/gen_icon.cpp
  ${PROJECT_SOURCE_DIR}/tools/sim/png_writer.cpp ${PROJECT_SOURCE_DIR}/tools/sim/output_file.cpp)
add_custom_command(OUTPUT ${_icon_tool}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${ZARNOVA_HOST_CXX} -std=c++20 -O1 -I${PROJECT_SOURCE_DIR}/src
    -I${PROJECT_SOURCE_DIR}/tools/sim ${_icon_tool_sources} -o ${_icon_tool}
  DEPENDS ${_icon_tool_sources} VERBATIM)
set(ZARNOVA_WINDOWS_ICON ${CMAKE_BINARY_DIR}/zarnova.ico)
add_custom_command(OUTPUT ${ZARNOVA_WINDOWS_ICON}
  COMMAND ${_icon_tool} ${ZARNOVA_WINDOWS_ICON} ${ZARNOVA_WINDOWS_ICON_SIZES}
  DEPENDS ${_icon_tool} VERBATIM)
add_custom_target(zarnova-windows-icon DEPENDS ${ZARNOVA_WINDOWS_ICON})

enable_language(RC)
set(ZARNOVA_RC_ICON ${ZARNOVA_WINDOWS_ICON})
set(_version_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
foreach(part IN ITEMS PATCH TWEAK)
  if("${PROJECT_VERSION_${part}}" STREQUAL "")
    list(APPEND _version_parts 0)
  else()
    list(APPEND _version_parts ${PROJECT_VERSION_${part}})
  endif()
endforeach()
list(JOIN _version_parts "," ZARNOVA_RC_VERSION_COMMAS)
list(JOIN _version_parts "." ZARNOVA_RC_VERSION_DOTS)
set(_description_zarnova "ZARNOVA, an arcade shooter")
set(_description_zarnova-demo "ZARNOVA demo tool: records, plays and checks games")
set(_description_zarnova-sim "ZARNOVA simulator: the game run without a window")
foreach(program IN LISTS ZARNOVA_WINDOWS_PROGRAMS)
  set(ZARNOVA_RC_NAME ${program})
  set(ZARNOVA_RC_DESCRIPTION ${_description_${program}})
  set(ZARNOVA_RC_MANIFEST ${CMAKE_BINARY_DIR}/resources/${program}.manifest)
  configure_file(packaging/windows/zarnova.manifest ${ZARNOVA_RC_MANIFEST} @ONLY)
  configure_file(packaging/windows/program.rc.in ${CMAKE_BINARY_DIR}/resources/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/resources/${program}.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/resources/${program}.rc PROPERTIES
    OBJECT_DEPENDS "${ZARNOVA_WINDOWS_ICON};${ZARNOVA_RC_MANIFEST}")
  add_dependencies(${program} zarnova-windows-icon)
endforeach()

# ---- what the zip holds, with the programs at its top ------------------------
install(TARGETS ${ZARNOVA_WINDOWS_PROGRAMS} RUNTIME DESTINATION .)
install(FILES assets/foell.bmp DESTINATION .)
install(DIRECTORY assets/hangok DESTINATION .)
# Notepad and every Windows editor read CRLF line ends.
configure_file(packaging/windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/README.txt DESTINATION .)
# The licences come from the source packages SDL2 and SDL2_mixer were built
# from (scripts/windows-deps.sh keeps them beside the libraries) and from
# MinGW-w64's own package, whose runtime is linked into every program.
set(ZARNOVA_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-x86-64-dev/copyright)
if(NOT EXISTS ${ZARNOVA_WINDOWS_DEPS}/licences/sdl2/LICENSE.txt OR
   NOT EXISTS ${ZARNOVA_MINGW_COPYRIGHT})
  message(FATAL_ERROR "the licences of SDL2, SDL2_mixer or MinGW-w64 are missing")
endif()
install(DIRECTORY ${ZARNOVA_WINDOWS_DEPS}/licences/sdl2/ DESTINATION licences/SDL2)
install(DIRECTORY ${ZARNOVA_WINDOWS_DEPS}/licences/mixer/ DESTINATION licences/SDL2_mixer)
install(FILES ${ZARNOVA_MINGW_COPYRIGHT} DESTINATION licences/MinGW-w64
  RENAME debian-copyright.txt)
install(FILES packaging/copyright DESTINATION licences/ZARNOVA RENAME copyright.txt)

# ---- tests: the programs under Wine on a private X display ---------------------
enable_testing()
add_subdirectory(tests/windows)

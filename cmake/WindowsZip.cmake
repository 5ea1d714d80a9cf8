# The Windows programs and the zip a player unpacks and double-clicks
# (`cpack` in the build folder makes zarnova-VERSION-win64.zip): the game,
# zarnova-sim and zarnova-demo, foell.bmp and hangok\ beside them, a plain
# read-me with the keys, and the licences of what is built into them. Its
# tests run the programs under Wine (label windows).

# The game is a program of the GUI subsystem: a double-click opens its window
# and no console beside it. Its lines go to standard error when it has one
# (started from a console with 2> FILE, or under Wine from a shell); started
# by a double-click it has none, and a missing file is told in a message box.
set_target_properties(zarnova PROPERTIES WIN32_EXECUTABLE ON)
target_sources(zarnova PRIVATE src/platform/sdl/windows/missing_files.cpp)
# The simulator and the demo tool are command-line programs (the console
# subsystem), as on Linux. The soak is a test tool of the Linux build: built
# here only when asked for.
set(ZARNOVA_WINDOWS_PROGRAMS zarnova zarnova-sim zarnova-demo)
set_target_properties(zarnova-soak PROPERTIES EXCLUDE_FROM_ALL ON)
foreach(program IN LISTS ZARNOVA_WINDOWS_PROGRAMS)
  # No symbols in what a player downloads.
  target_link_options(${program} PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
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

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zarnova)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# zarnova-1.0-win64.zip, unpacking into a folder of the same name.
set(CPACK_PACKAGE_FILE_NAME zarnova-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# ---- tests: the programs under Wine on a private X display ---------------------
enable_testing()
add_subdirectory(tests/windows)

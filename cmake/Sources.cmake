# Which source files make which library, by whole folders: each folder of
# src/ is one layer (see CONTRIBUTING.md). The core is every layer below the
# platforms; it must build for a machine without SDL (and does, for the
# page). The platforms each take their own folder.
get_filename_component(_zarnova_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(ZARNOVA_CORE_FOLDERS base state door gfx play shell demo)
set(ZARNOVA_CORE_SOURCES)
foreach(folder ${ZARNOVA_CORE_FOLDERS})
  file(GLOB _sources CONFIGURE_DEPENDS ${_zarnova_root}/src/${folder}/*.cpp)
  list(APPEND ZARNOVA_CORE_SOURCES ${_sources})
endforeach()

# The headless platform: no window, a key script for a keyboard; the
# simulator, the demo tool's replays and the tests run over it.
file(GLOB ZARNOVA_HEADLESS_SOURCES CONFIGURE_DEPENDS ${_zarnova_root}/src/platform/headless/*.cpp)

# The desktop: SDL2 and SDL2_mixer behind the doors; main.cpp is the game.
file(GLOB ZARNOVA_PLATFORM_SOURCES CONFIGURE_DEPENDS ${_zarnova_root}/src/platform/sdl/*.cpp)
list(REMOVE_ITEM ZARNOVA_PLATFORM_SOURCES ${_zarnova_root}/src/platform/sdl/main.cpp)
set(ZARNOVA_GAME_MAIN ${_zarnova_root}/src/platform/sdl/main.cpp)

# Which source files make which library, by whole folders: each folder of
# src/ is one layer (see CONTRIBUTING.md). The core is every layer below the
# platforms; it must build for a machine without SDL (and does, for the
# page). The file code (files/) is in it: the demo files are read and written
# through it, and every platform reads the game's assets with it. The
# platforms each take their own folder.
get_filename_component(_zarnova_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(ZARNOVA_CORE_FOLDERS base files state gfx door world play shell demo)
set(ZARNOVA_CORE_SOURCES)
foreach(folder ${ZARNOVA_CORE_FOLDERS})
  file(GLOB _sources CONFIGURE_DEPENDS ${_zarnova_root}/src/${folder}/*.cpp)
  list(APPEND ZARNOVA_CORE_SOURCES ${_sources})
endforeach()
# Save the bitmap decoder, which needs stb_image's header: a library of its own
# for the builds that decode bitmaps without a window system, so that the page
# (whose browser decodes them) needs no stb.
set(ZARNOVA_BMP_DECODER_SOURCES ${_zarnova_root}/src/files/bmp_decoder.cpp)
list(REMOVE_ITEM ZARNOVA_CORE_SOURCES ${ZARNOVA_BMP_DECODER_SOURCES})

# The headless platform: no window, a key script for a keyboard; the
# simulator, the demo tool's replays and the tests run over it.
file(GLOB ZARNOVA_HEADLESS_SOURCES CONFIGURE_DEPENDS ${_zarnova_root}/src/platform/headless/*.cpp)

# The desktop: SDL2 and SDL2_mixer behind the doors; main.cpp is the game.
file(GLOB ZARNOVA_PLATFORM_SOURCES CONFIGURE_DEPENDS ${_zarnova_root}/src/platform/sdl/*.cpp)
list(REMOVE_ITEM ZARNOVA_PLATFORM_SOURCES ${_zarnova_root}/src/platform/sdl/main.cpp)
set(ZARNOVA_GAME_MAIN ${_zarnova_root}/src/platform/sdl/main.cpp)

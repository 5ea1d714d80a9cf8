# Which source files make the game core and which the SDL platform. The core
# is every file under src/ except the programs' entry point, the platform
# files below, the web platform (src/platform/web/, built by its own
# toolchain file) and the Windows game's own files; it must build for a
# machine without SDL.
get_filename_component(_zarnova_root ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(ZARNOVA_PLATFORM_SOURCES
  ${_zarnova_root}/src/platform/sdl_platform.cpp
  ${_zarnova_root}/src/platform/sdl_gamepad.cpp
  ${_zarnova_root}/src/platform/sdl_bitmap.cpp
  ${_zarnova_root}/src/sound/sdl_mixer_library.cpp)

file(GLOB_RECURSE ZARNOVA_CORE_SOURCES CONFIGURE_DEPENDS ${_zarnova_root}/src/*.cpp)
list(REMOVE_ITEM ZARNOVA_CORE_SOURCES ${_zarnova_root}/src/main.cpp ${ZARNOVA_PLATFORM_SOURCES})
list(FILTER ZARNOVA_CORE_SOURCES EXCLUDE REGEX "/src/platform/web/")
# What only the Windows game needs (src/platform/windows/, added to it by
# cmake/WindowsZip.cmake).
list(FILTER ZARNOVA_CORE_SOURCES EXCLUDE REGEX "/src/platform/windows/")

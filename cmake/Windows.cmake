# The Windows build, cross-compiled on Debian with MinGW-w64
# (cmake/toolchain-mingw64.cmake): SDL2 and SDL2_mixer come from the static
# libraries that scripts/windows-deps.sh builds from Debian's source packages
# into ZARNOVA_WINDOWS_DEPS, and are given the target names the Linux build
# gets from SDL2's CMake files and from pkg-config, so that the rest of the
# build is the same on both. The header-only libraries are the host's.
set(ZARNOVA_WINDOWS_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH
  "Where scripts/windows-deps.sh installed SDL2 and SDL2_mixer for Windows")
list(APPEND CMAKE_FIND_ROOT_PATH "${ZARNOVA_WINDOWS_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${ZARNOVA_WINDOWS_DEPS}")

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2-static OR NOT TARGET SDL2_mixer::SDL2_mixer-static)
  message(FATAL_ERROR "${ZARNOVA_WINDOWS_DEPS} holds no static SDL2 and SDL2_mixer: "
    "run scripts/windows-deps.sh ${CMAKE_BINARY_DIR}")
endif()
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_MIXER INTERFACE SDL2_mixer::SDL2_mixer-static)

# nlohmann/json and CLI11 are headers only: the host's copies serve, seen
# through a folder of links so that the cross compiler never looks into the
# host's /usr/include (its C library headers would shadow MinGW's).
set(_zarnova_host_headers "${CMAKE_BINARY_DIR}/host-headers")
foreach(_library IN ITEMS nlohmann CLI)
  find_path(_zarnova_${_library}_root ${_library} PATHS /usr/include NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _zarnova_${_library}_root)
    message(FATAL_ERROR "no /usr/include/${_library}: install nlohmann-json3-dev and libcli11-dev")
  endif()
  file(MAKE_DIRECTORY "${_zarnova_host_headers}")
  file(CREATE_LINK "${_zarnova_${_library}_root}/${_library}" "${_zarnova_host_headers}/${_library}"
    SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
foreach(_target IN ITEMS nlohmann_json::nlohmann_json CLI11::CLI11)
  set_target_properties(${_target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_zarnova_host_headers}")
endforeach()

# Every program stands alone: the C++ and threads runtimes are linked in, so
# no MinGW DLL has to travel with it.
add_link_options(-static)
# The same sources give the same programs, byte for byte: the linker stamps
# no time into them, and no source is named by the folder it was built in.
add_link_options(-Wl,--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)

# The libretro core's libraries: libsndfile (with mpg123 and lame for its
# MPEG support) and libsamplerate, static, from the same prefix, under the
# target names the Linux build gets from pkg-config; libretro.h is the
# host's (retroarch-dev), seen through the folder of links.
find_library(_zarnova_sndfile sndfile)
find_library(_zarnova_mpg123 mpg123)
find_library(_zarnova_mp3lame mp3lame)
find_library(_zarnova_samplerate samplerate)
find_path(_zarnova_libretro_root libretro.h PATHS /usr/include/libretro-common NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(_zarnova_sndfile AND _zarnova_mpg123 AND _zarnova_mp3lame AND _zarnova_samplerate AND
   _zarnova_libretro_root)
  add_library(PkgConfig::SNDFILE INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::SNDFILE INTERFACE ${_zarnova_sndfile} ${_zarnova_mpg123}
    ${_zarnova_mp3lame} shlwapi)
  target_include_directories(PkgConfig::SNDFILE INTERFACE ${ZARNOVA_WINDOWS_DEPS}/include)
  add_library(PkgConfig::SAMPLERATE INTERFACE IMPORTED)
  target_link_libraries(PkgConfig::SAMPLERATE INTERFACE ${_zarnova_samplerate})
  set(SNDFILE_FOUND ON)
  set(SAMPLERATE_FOUND ON)
  file(MAKE_DIRECTORY "${_zarnova_host_headers}/libretro-common")
  file(CREATE_LINK "${_zarnova_libretro_root}/libretro.h"
    "${_zarnova_host_headers}/libretro-common/libretro.h" SYMBOLIC)
  set(ZARNOVA_LIBRETRO_INCLUDE "${_zarnova_host_headers}/libretro-common" CACHE PATH "" FORCE)
endif()

# Cross-building for 64-bit Windows on Debian with MinGW-w64 (the packages
# g++-mingw-w64-x86-64-posix and friends): the "-posix" compilers, whose C++
# library has std::thread and std::mutex. Used for ZARNOVA and for the SDL2
# and SDL2_mixer it is built over (scripts/windows-deps.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZARNOVA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZARNOVA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZARNOVA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${ZARNOVA_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW-w64 tree and from the roots given
# on the command line (-DCMAKE_FIND_ROOT_PATH=..., the SDL built for Windows),
# never from the host's own /usr; programs (pkg-config, the compilers) from
# the host.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZARNOVA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

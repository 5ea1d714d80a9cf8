# Cross-building for the 32-bit ARM boards with a hard-float unit (Raspberry
# Pi OS 32-bit, Debian armhf) with Debian's cross compilers;
# ./cross.sh armhf sets it up (see docs/cpus.md).
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(ZARNOVA_CROSS_TRIPLET arm-linux-gnueabihf)
set(ZARNOVA_CROSS_MULTIARCH arm-linux-gnueabihf)
set(ZARNOVA_CROSS_QEMU qemu-arm-static)
set(ZARNOVA_DEBIAN_ARCH armhf)
# GCC's notes that a C++ argument is passed otherwise than by GCC 6 and
# older concern only code linked with such old objects, which none is.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
include(${CMAKE_CURRENT_LIST_DIR}/CrossToolchain.cmake)

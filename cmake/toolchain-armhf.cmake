# Cross-building for the 32-bit ARM boards with a hard-float unit (Raspberry
# Pi OS 32-bit, Debian armhf) with Debian's cross compilers;
# ./cross.sh armhf sets it up (see docs/cpus.md).
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(ZARNOVA_CROSS_TRIPLET arm-linux-gnueabihf)
set(ZARNOVA_CROSS_MULTIARCH arm-linux-gnueabihf)
set(ZARNOVA_CROSS_QEMU qemu-arm-static)
include(${CMAKE_CURRENT_LIST_DIR}/CrossToolchain.cmake)

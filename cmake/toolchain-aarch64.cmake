# Cross-building for the 64-bit ARM boards (Raspberry Pi OS 64-bit, Debian
# arm64) with Debian's cross compilers;
# ./cross.sh aarch64 sets it up (see docs/cpus.md).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(ZARNOVA_CROSS_TRIPLET aarch64-linux-gnu)
set(ZARNOVA_CROSS_MULTIARCH aarch64-linux-gnu)
set(ZARNOVA_CROSS_QEMU qemu-aarch64-static)
set(ZARNOVA_DEBIAN_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/CrossToolchain.cmake)

# Cross-building for 32-bit PCs (Debian i386) with Debian's cross compilers;
# ./cross.sh i686 sets it up (see docs/cpus.md).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(ZARNOVA_CROSS_TRIPLET i686-linux-gnu)
set(ZARNOVA_CROSS_MULTIARCH i386-linux-gnu)
set(ZARNOVA_CROSS_QEMU qemu-i386-static)
set(ZARNOVA_DEBIAN_ARCH i386)
include(${CMAKE_CURRENT_LIST_DIR}/CrossToolchain.cmake)

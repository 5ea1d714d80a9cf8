# Cross-building the headless tools for IBM Z, big-endian (Debian s390x),
# with Debian's cross compilers; ./cross.sh s390x sets it up (see docs/cpus.md).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(ZARNOVA_CROSS_TRIPLET s390x-linux-gnu)
set(ZARNOVA_CROSS_MULTIARCH s390x-linux-gnu)
set(ZARNOVA_CROSS_QEMU qemu-s390x-static)
set(ZARNOVA_DEBIAN_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/CrossToolchain.cmake)

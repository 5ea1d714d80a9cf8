# Cross-building the headless tools for 64-bit RISC-V with Debian's cross
# compilers; ./cross.sh riscv64 sets it up (see docs/cpus.md).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(ZARNOVA_CROSS_TRIPLET riscv64-linux-gnu)
set(ZARNOVA_CROSS_MULTIARCH riscv64-linux-gnu)
set(ZARNOVA_CROSS_QEMU qemu-riscv64-static)
set(ZARNOVA_DEBIAN_ARCH riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/CrossToolchain.cmake)

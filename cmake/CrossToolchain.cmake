# What every cross build for Linux shares: Debian's cross compilers for the
# triplet, the libraries of a Debian root of the target's architecture (made
# by ./cross.sh; ZARNOVA_CROSS_ROOT), and the build's own programs run at
# build time (the icon generator) through qemu in user mode, with the root's
# loader and libraries. A toolchain-<arch>.cmake sets the names and includes
# this.
#
# Without a root (ZARNOVA_CROSS_ROOT empty), only the cross compiler's own C
# and C++ libraries are there (libc6-dev-<arch>-cross and the like): the
# headless tools alone are built, with the build machine's header-only
# libraries (ZARNOVA_HOST_HEADERS).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${ZARNOVA_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${ZARNOVA_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${ZARNOVA_CROSS_MULTIARCH})

# The try_compile projects of the configure run see the same root.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZARNOVA_CROSS_ROOT)
if(ZARNOVA_CROSS_ROOT)
  set(CMAKE_SYSROOT "${ZARNOVA_CROSS_ROOT}")
  set(_zarnova_qemu_root "${ZARNOVA_CROSS_ROOT}")
  # pkg-config reads the root's .pc files and puts the root before their paths.
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "${ZARNOVA_CROSS_ROOT}")
  set(ENV{PKG_CONFIG_LIBDIR}
    "${ZARNOVA_CROSS_ROOT}/usr/lib/${ZARNOVA_CROSS_MULTIARCH}/pkgconfig:${ZARNOVA_CROSS_ROOT}/usr/share/pkgconfig")
else()
  set(_zarnova_qemu_root /usr/${ZARNOVA_CROSS_TRIPLET})
  set(ZARNOVA_HOST_HEADERS ON)
  # A folder that is not there: pkg-config finds none of the build machine's files.
  set(ENV{PKG_CONFIG_LIBDIR} "${CMAKE_CURRENT_LIST_DIR}/no-pkgconfig")
  list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZARNOVA_CROSS_TRIPLET})
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${ZARNOVA_CROSS_QEMU} -L ${_zarnova_qemu_root})

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

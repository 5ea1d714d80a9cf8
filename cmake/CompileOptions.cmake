# The compile options of every build of ZARNOVA (the desktop, Windows, the
# page, the cross builds, the core for frontends, the fuzz targets): C++20
# with no compiler extensions, every warning worth having, -Werror under
# ZARNOVA_WERROR, and the floating-point rules. Included by each project
# right after project(), before its first target, so that every file is
# compiled under them; what only one build needs (the sanitizers, the
# hardening, the page's WebAssembly features) stays in its own project.
include_guard(GLOBAL)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(ZARNOVA_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic)
# No fused multiply-add, no extended precision: the same hashes on every machine.
include(${CMAKE_CURRENT_LIST_DIR}/FloatingPoint.cmake)
if(ZARNOVA_WERROR)
  add_compile_options(-Werror)
endif()

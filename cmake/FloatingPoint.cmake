# The floating-point rules of every build of ZARNOVA (the desktop, Windows,
# the page, the cross builds, the core for frontends, the fuzz targets):
# included with the other compile options (cmake/CompileOptions.cmake) by
# each project before its first target, so that every file is compiled
# under them.
#
# A recorded game replays to the same hashes only if every machine rounds
# every operation alike: IEEE doubles, each operation rounded on its own.
# - Never a fused multiply-add (-ffp-contract=off): a fused a*b+c rounds once
#   where the source rounds twice, and the game's own trigonometry relies on
#   error-free sums and products.
# - On 32-bit x86, the SSE2 unit rather than the x87 one (-msse2
#   -mfpmath=sse): x87 keeps intermediates in 80 bits and rounds them to
#   doubles only when it stores them, wherever the optimiser chooses.
# tests/cpus/fp_rules.cmake checks the compile lines and the built core.
include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

set(ZARNOVA_FP_FLAGS -ffp-contract=off)
# Asked of the compiler itself: CMAKE_SYSTEM_PROCESSOR does not tell a -m32
# build from a 64-bit one, and calls emscripten's wasm32 "x86".
check_cxx_source_compiles("
#if !defined(__i386__)
#error not 32-bit x86
#endif
int main() { return 0; }" ZARNOVA_X86_32)
if(ZARNOVA_X86_32)
  list(APPEND ZARNOVA_FP_FLAGS -msse2 -mfpmath=sse)
endif()
add_compile_options(${ZARNOVA_FP_FLAGS})

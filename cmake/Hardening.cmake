# The programs hardened as Debian builds its packages (and as lintian checks
# them): the C library's fortified string and memory functions, a stack
# protector, and relocations made read-only and all bound at start, so that
# none is written through later. Only on Linux, where the programs are ELF;
# never in sanitizer or fuzzing builds, whose run-time checks take the place
# of these (and a fortified call hides the access from AddressSanitizer).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT ZARNOVA_SANITIZE AND NOT ZARNOVA_FUZZ)
  # _FORTIFY_SOURCE works only with the optimiser on, so not in Debug builds;
  # undefined first because some compilers (Ubuntu's) define their own level.
  add_compile_options(-fstack-protector-strong $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE>
    $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()

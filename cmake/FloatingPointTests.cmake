# The floating-point rules checked (tests/cpus/fp_rules.cmake): in force on
# every compile line of the build, and no fused multiply-add in the core's
# code. The checks must also catch a line that contracts after all, a 32-bit
# x86 line left to the x87 unit, and the fused code contraction makes.
set(_zarnova_fp_rules ${CMAKE_CURRENT_LIST_DIR}/../tests/cpus/fp_rules.cmake)
set(_zarnova_fp_fixtures ${CMAKE_CURRENT_LIST_DIR}/../tests/cpus/fixtures)
# The flags every line must have, told from the processor's name here rather
# than taken from cmake/FloatingPoint.cmake, so that a fault there shows.
set(_zarnova_fp_expected -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$" OR
   (CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND CMAKE_SIZEOF_VOID_P EQUAL 4))
  list(APPEND _zarnova_fp_expected -msse2 -mfpmath=sse)
endif()
# The game's core as the programs link it, and as the libretro core holds it.
set(_zarnova_fp_objects $<TARGET_FILE:zarnova_core>)
if(TARGET zarnova_libretro)
  list(APPEND _zarnova_fp_objects $<TARGET_FILE:zarnova_libretro>)
endif()
add_test(NAME fp_rules COMMAND ${CMAKE_COMMAND}
  -DCOMPILE_COMMANDS=${CMAKE_BINARY_DIR}/compile_commands.json "-DFLAGS=${_zarnova_fp_expected}"
  -DOBJDUMP=${CMAKE_OBJDUMP} -DPROCESSOR=${CMAKE_SYSTEM_PROCESSOR}
  "-DOBJECTS=${_zarnova_fp_objects}" -P ${_zarnova_fp_rules})
add_test(NAME fp_rules_catch_a_contracting_line COMMAND ${CMAKE_COMMAND}
  -DCOMPILE_COMMANDS=${_zarnova_fp_fixtures}/contracting_compile_commands.json
  -DFLAGS=-ffp-contract=off -P ${_zarnova_fp_rules})
add_test(NAME fp_rules_catch_the_x87_unit COMMAND ${CMAKE_COMMAND}
  -DCOMPILE_COMMANDS=${_zarnova_fp_fixtures}/x87_compile_commands.json
  "-DFLAGS=-ffp-contract=off;-msse2;-mfpmath=sse" -P ${_zarnova_fp_rules})
# What the probe needs to be given fused instructions at all: x86 has them
# from Haswell's FMA on, 32-bit ARM from VFPv4; the others in their base.
set(_zarnova_probe_flags -O2 -ffp-contract=fast)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
  list(APPEND _zarnova_probe_flags -msse2 -mfpmath=sse -mfma)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm" AND NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^arm64")
  list(APPEND _zarnova_probe_flags -mfpu=vfpv4)
endif()
add_test(NAME fp_rules_catch_fused_code COMMAND ${CMAKE_COMMAND}
  -DPROBE=${CMAKE_CURRENT_LIST_DIR}/../tests/cpus/fused_probe.cpp -DCXX=${CMAKE_CXX_COMPILER}
  "-DPROBE_FLAGS=${_zarnova_probe_flags}" -DPROBE_DIR=${CMAKE_BINARY_DIR}/fp-probe
  -DOBJDUMP=${CMAKE_OBJDUMP} -DPROCESSOR=${CMAKE_SYSTEM_PROCESSOR} -P ${_zarnova_fp_rules})
set_tests_properties(fp_rules_catch_a_contracting_line fp_rules_catch_the_x87_unit
  fp_rules_catch_fused_code PROPERTIES WILL_FAIL TRUE)
set_tests_properties(fp_rules fp_rules_catch_a_contracting_line fp_rules_catch_the_x87_unit
  fp_rules_catch_fused_code PROPERTIES LABELS unit)

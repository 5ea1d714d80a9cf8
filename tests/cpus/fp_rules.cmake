# Checks the floating-point rules of a build (cmake/FloatingPoint.cmake):
# every compile line of compile_commands.json ends up with each of FLAGS in
# force (an option given again later with another value, such as
# -ffp-contract=fast after -ffp-contract=off, wins, and fails the check), and
# the machine code of OBJECTS holds no fused multiply-add of PROCESSOR's
# instruction set. With PROBE set, the probe source is compiled by CXX with
# PROBE_FLAGS and its object is scanned instead: the scan must then find the
# fused instructions that contraction made.
#
# cmake -DCOMPILE_COMMANDS=... "-DFLAGS=-ffp-contract=off;..." -DOBJDUMP=...
#       -DPROCESSOR=x86_64 "-DOBJECTS=libzarnova_core.a;..." -P fp_rules.cmake
cmake_minimum_required(VERSION 3.20)

set(failures "")

# ---- the compile lines ----------------------------------------------------------
# Whether `command` leaves `flag` in force: for -name=value, the last -name=
# given holds that value; for -mname, it is given and no -mno-name follows.
function(flag_in_force command flag result)
  separate_arguments(words UNIX_COMMAND "${command}")
  set(in_force FALSE)
  if(flag MATCHES "^(-[^=]+=)(.*)$")
    set(option "${CMAKE_MATCH_1}")
    foreach(word IN LISTS words)
      string(FIND "${word}" "${option}" at)
      if(at EQUAL 0)
        set(in_force FALSE)
        if(word STREQUAL flag)
          set(in_force TRUE)
        endif()
      endif()
    endforeach()
  else()
    string(REGEX REPLACE "^-m" "-mno-" negated "${flag}")
    foreach(word IN LISTS words)
      if(word STREQUAL flag)
        set(in_force TRUE)
      elseif(word STREQUAL negated)
        set(in_force FALSE)
      endif()
    endforeach()
  endif()
  set(${result} ${in_force} PARENT_SCOPE)
endfunction()

if(DEFINED COMPILE_COMMANDS)
  file(READ "${COMPILE_COMMANDS}" commands_json)
  string(JSON entry_count LENGTH "${commands_json}")
  if(entry_count EQUAL 0)
    string(APPEND failures "${COMPILE_COMMANDS} lists no compile line\n")
  else()
    math(EXPR last "${entry_count} - 1")
    set(failures_before "${failures}")
    foreach(i RANGE ${last})
      string(JSON file GET "${commands_json}" ${i} file)
      string(JSON command ERROR_VARIABLE no_command GET "${commands_json}" ${i} command)
      if(no_command)
        string(JSON arguments GET "${commands_json}" ${i} arguments)
        string(JSON count LENGTH "${arguments}")
        math(EXPR last_argument "${count} - 1")
        set(command "")
        foreach(a RANGE ${last_argument})
          string(JSON word GET "${arguments}" ${a})
          string(APPEND command " \"${word}\"")
        endforeach()
      endif()
      foreach(flag IN LISTS FLAGS)
        flag_in_force("${command}" "${flag}" in_force)
        if(NOT in_force)
          string(APPEND failures "${flag} is not in force compiling ${file}\n")
        endif()
      endforeach()
    endforeach()
    if(failures STREQUAL failures_before)
      message(STATUS "${entry_count} compile lines, each under: ${FLAGS}")
    endif()
  endif()
endif()

# ---- the machine code ------------------------------------------------------------
# The fused multiply-adds of each instruction set, as objdump names them.
if(PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$")
  set(fused "vfn?m(add|sub)(sub|add)?[0-9]*[ps][sdh]")  # FMA3, FMA4
elseif(PROCESSOR MATCHES "^(aarch64|arm64)")
  set(fused "fn?m(add|sub)|fml[as]")
elseif(PROCESSOR MATCHES "^arm")
  set(fused "vfn?m[as]\\.f(16|32|64)")  # VFPv4; vmla rounds twice and is no fused one
elseif(PROCESSOR MATCHES "^s390")
  set(fused "m[as][de]br?|[vw]fn?m[as]([sdx]b)?")
elseif(PROCESSOR MATCHES "^riscv")
  set(fused "fn?m(add|sub)\\.[hsdq]")
else()
  set(fused "")
endif()

if(DEFINED PROBE)
  if(NOT fused)
    message(FATAL_ERROR "no fused multiply-add is known for ${PROCESSOR}")
  endif()
  get_filename_component(probe_object "${PROBE_DIR}/fused_probe.o" ABSOLUTE)
  file(MAKE_DIRECTORY "${PROBE_DIR}")
  execute_process(COMMAND ${CXX} ${PROBE_FLAGS} -c "${PROBE}" -o "${probe_object}"
    RESULT_VARIABLE compiled)
  if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "the probe did not compile")
  endif()
  set(OBJECTS "${probe_object}")
endif()

if(DEFINED OBJECTS)
  if(NOT fused)
    message(STATUS "no fused multiply-add is known for ${PROCESSOR}: the code is not scanned")
  endif()
  foreach(object IN LISTS OBJECTS)
    if(NOT fused)
      break()
    endif()
    execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${object}"
      OUTPUT_VARIABLE code RESULT_VARIABLE dumped)
    if(NOT dumped EQUAL 0)
      string(APPEND failures "${OBJDUMP} cannot read ${object}\n")
      continue()
    endif()
    # Each instruction line: "  offset:<tab>mnemonic<tab or space>operands".
    string(REGEX MATCHALL ":\t(${fused})[ \t\n]" found "${code}")
    string(REGEX MATCHALL ":\t[a-z]" instructions "${code}")
    list(LENGTH instructions instruction_count)
    if(instruction_count LESS 10)
      string(APPEND failures "${object}: only ${instruction_count} instructions seen\n")
    endif()
    list(LENGTH found fused_count)
    if(fused_count GREATER 0)
      list(REMOVE_DUPLICATES found)
      string(REGEX REPLACE "[:\t\n ]" "" found "${found}")
      string(APPEND failures "${object}: ${fused_count} fused multiply-adds (${found})\n")
    else()
      message(STATUS "${object}: ${instruction_count} instructions, none a fused multiply-add")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()

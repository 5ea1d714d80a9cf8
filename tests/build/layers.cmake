# Checks that every folder of src/ includes only its own layer and those
# below it, in the order CONTRIBUTING.md gives:
#   base < files < state < gfx < door < world < play < shell < demo < platforms
# and that no platform (sdl, web, headless, libretro) includes another. A
# forward declaration ("struct World;") counts as an include of the file that
# defines the type, so a layer cannot name a type of a higher one without
# including it either. A file outside these folders, or an include of a
# project file that does not exist, fails too, so that the check cannot pass
# by seeing nothing.
# cmake -DSOURCE_DIR=<the repository> [-DMIN_INCLUDES=N] -P this
cmake_minimum_required(VERSION 3.20)
if(NOT DEFINED MIN_INCLUDES)
  set(MIN_INCLUDES 100)
endif()
set(LAYERS base files state gfx door world play shell demo platform)

# The layer of a path below src/: its first folder, or its first two below
# platform/.
function(layer_of path out_layer out_rank)
  string(REGEX MATCH "^[^/]+" layer "${path}")
  if(layer STREQUAL "platform")
    string(REGEX MATCH "^platform/[^/]+" layer "${path}")
  endif()
  string(REGEX MATCH "^[^/]+" top "${layer}")
  list(FIND LAYERS "${top}" rank)
  set(${out_layer} "${layer}" PARENT_SCOPE)
  set(${out_rank} ${rank} PARENT_SCOPE)
endfunction()

# Whether a file of `layer` (at `rank`) may use a file of `target` (at
# `target_rank`); appends the reason to `failures` where it may not.
macro(check_use file layer rank used target target_rank what)
  if(${target_rank} GREATER ${rank})
    string(APPEND failures "${file} (${layer}) ${what} ${used} (${target}), a layer above it\n")
  elseif(${target_rank} EQUAL ${rank} AND NOT "${target}" STREQUAL "${layer}")
    string(APPEND failures "${file} (${layer}) ${what} ${used} (${target}), another platform\n")
  endif()
endmacro()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)

# Where each struct, class and enum of src/ is defined: DEFINED_<name> lists
# the files (a name may stand in more than one namespace).
set(opening "^[ \t]*(struct|class|enum|enum[ \t]+class|enum[ \t]+struct)[ \t]+([A-Za-z_][A-Za-z0-9_]*)")
foreach(file IN LISTS files)
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "${opening}[ \t]*(final[ \t]*)?[:{]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${opening}" head "${line}")
    set(name "${CMAKE_MATCH_2}")
    # "enum Name : type;" declares, it does not define.
    if(line MATCHES ";[ \t]*(//.*)?$" AND NOT line MATCHES "{")
      continue()
    endif()
    list(APPEND DEFINED_${name} ${file})
  endforeach()
endforeach()

set(failures "")
set(checked 0)
foreach(file IN LISTS files)
  layer_of("${file}" layer rank)
  if(rank EQUAL -1)
    string(APPEND failures "${file}: not in a layer's folder\n")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    if(NOT EXISTS ${SOURCE_DIR}/src/${included})
      string(APPEND failures "${file}: includes ${included}, which is no file of src/\n")
      continue()
    endif()
    layer_of("${included}" target target_rank)
    math(EXPR checked "${checked} + 1")
    check_use("${file}" "${layer}" ${rank} "${included}" "${target}" ${target_rank} includes)
  endforeach()

  # Forward declarations of the project's own types. A type defined in more
  # than one place (the same name in two namespaces) is taken to be the
  # lowest one, so that only a declaration no definition can answer fails.
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "${opening}[ \t]*(:[^;{]*)?;")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${opening}" head "${line}")
    set(name "${CMAKE_MATCH_2}")
    if(NOT DEFINED DEFINED_${name})
      continue()  # a type of a library (SDL_Window), not of src/
    endif()
    set(lowest "")
    set(lowest_rank 999)
    foreach(definer IN LISTS DEFINED_${name})
      layer_of("${definer}" definer_layer definer_rank)
      if(definer_layer STREQUAL layer)
        set(lowest "${definer}")
        set(lowest_rank ${rank})
        break()
      elseif(definer_rank LESS lowest_rank)
        set(lowest "${definer}")
        set(lowest_rank ${definer_rank})
      endif()
    endforeach()
    layer_of("${lowest}" target target_rank)
    math(EXPR checked "${checked} + 1")
    check_use("${file}" "${layer}" ${rank} "${name} of ${lowest}" "${target}" ${target_rank}
              declares)
  endforeach()
endforeach()
if(checked LESS MIN_INCLUDES)
  string(APPEND failures "only ${checked} includes and declarations were checked\n")
endif()
if(failures)
  # Unwrapped, one fault a line, so that a test can match a whole line.
  message(NOTICE "${failures}")
  message(FATAL_ERROR "the layers are out of order")
endif()
message(STATUS "${checked} includes and declarations of ${SOURCE_DIR}/src keep the order of the layers")

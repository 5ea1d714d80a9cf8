# nlohmann/json and CLI11 for a cross build that has only its compiler's own
# C and C++ libraries: they are headers only, so the build machine's copies
# serve, seen through a folder of links so that the cross compiler never
# looks into the build machine's /usr/include (whose C library headers would
# shadow its own). They get the target names their CMake files give.
set(_zarnova_host_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${_zarnova_host_headers}")
foreach(_library IN ITEMS nlohmann CLI)
  find_path(_zarnova_${_library}_root ${_library} PATHS /usr/include NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH)
  if(NOT _zarnova_${_library}_root)
    message(FATAL_ERROR "no /usr/include/${_library}: install nlohmann-json3-dev and libcli11-dev")
  endif()
  file(CREATE_LINK "${_zarnova_${_library}_root}/${_library}" "${_zarnova_host_headers}/${_library}"
    SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
foreach(_target IN ITEMS nlohmann_json::nlohmann_json CLI11::CLI11)
  set_target_properties(${_target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${_zarnova_host_headers}")
endforeach()

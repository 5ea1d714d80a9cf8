# stb_image's header (Debian's libstb-dev), for the bitmap decoder. It is one
# header, the same for every machine, so the build machine's copy serves every
# build, cross builds included: it is seen through a folder holding only a link
# to it, so that a cross compiler never looks into the build machine's
# /usr/include (whose C library headers would shadow its own).
find_path(ZARNOVA_STB_ROOT stb/stb_image.h PATHS /usr/include NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZARNOVA_STB_ROOT)
  message(FATAL_ERROR "no /usr/include/stb/stb_image.h: install libstb-dev")
endif()
set(_zarnova_stb_headers "${CMAKE_BINARY_DIR}/stb-headers")
file(MAKE_DIRECTORY "${_zarnova_stb_headers}")
file(CREATE_LINK "${ZARNOVA_STB_ROOT}/stb" "${_zarnova_stb_headers}/stb" SYMBOLIC)
add_library(zarnova_stb INTERFACE)
target_include_directories(zarnova_stb SYSTEM INTERFACE "${_zarnova_stb_headers}")

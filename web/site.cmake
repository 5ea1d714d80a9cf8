# Lays out the hosting folder: the page's files and nothing else (no build
# files), the service worker written with their list and a version made from
# their contents, and pre-compressed copies (.gz, and .br when brotli is
# there) of the files that shrink by a tenth or more, for servers that send
# them as they are (nginx's gzip_static, most game portals).
#
#   cmake -DSITE=DIR -DWEB_DIR=DIR -DASSETS=DIR -DPICTURE_FIT=FILE -DGZIP=PATH [-DBROTLI=PATH]
#     -P site.cmake
#
# zarnova.js and zarnova.wasm are already in SITE (the linker writes them there).
# PICTURE_FIT is the picture-fitting rule's wasm module, which page.js carries
# in hex.
cmake_minimum_required(VERSION 3.20)

foreach(name IN ITEMS index.html manifest.webmanifest)
  file(COPY_FILE ${WEB_DIR}/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()

# page.js: its frame (the settings, the listeners and the start-up) with its
# parts (page/, in this order) inside the frame's one closure, indented as
# there, and the picture-fitting rule's module written in hex. Written only
# when it changes.
set(PAGE_PARTS start files picture touch pads keys)
file(GLOB present RELATIVE ${WEB_DIR}/page ${WEB_DIR}/page/*.js)
foreach(name IN LISTS present)
  string(REGEX REPLACE "[.]js$" "" part ${name})
  if(NOT part IN_LIST PAGE_PARTS)
    message(FATAL_ERROR "site.cmake: page/${name} is not in PAGE_PARTS")
  endif()
endforeach()
set(parts "")
foreach(part IN LISTS PAGE_PARTS)
  file(READ ${WEB_DIR}/page/${part}.js text)
  string(REGEX REPLACE "\n([^\n])" "\n  \\1" text "\n${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  string(APPEND parts "${text}\n")
endforeach()
file(READ ${WEB_DIR}/page.js page)
string(REPLACE "@PAGE_PARTS@\n" "${parts}" page "${page}")
file(READ ${PICTURE_FIT} wasm HEX)
string(REPLACE "@PICTURE_FIT_WASM@" "${wasm}" page "${page}")
set(old "")
if(EXISTS ${SITE}/page.js)
  file(READ ${SITE}/page.js old)
endif()
if(NOT "${old}" STREQUAL "${page}")
  file(WRITE ${SITE}/page.js "${page}")
endif()
foreach(name IN ITEMS favicon.png icon-192.png icon-512.png)
  file(COPY_FILE ${WEB_DIR}/icons/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${ASSETS}/foell.bmp ${SITE}/foell.bmp ONLY_IF_DIFFERENT)
file(MAKE_DIRECTORY ${SITE}/hangok)
file(GLOB sounds RELATIVE ${ASSETS}/hangok ${ASSETS}/hangok/*)
foreach(name IN LISTS sounds)
  file(COPY_FILE ${ASSETS}/hangok/${name} ${SITE}/hangok/${name} ONLY_IF_DIFFERENT)
endforeach()

# Every file of the page but the worker, and the version of the whole.
set(files index.html page.js manifest.webmanifest favicon.png icon-192.png icon-512.png
  zarnova.js zarnova.wasm foell.bmp)
foreach(name IN LISTS sounds)
  list(APPEND files hangok/${name})
endforeach()
list(SORT files)
set(digests "")
set(quoted "")
foreach(name IN LISTS files)
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "site.cmake: ${SITE}/${name} is missing")
  endif()
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file(${WEB_DIR}/sw.js.in ${SITE}/sw.js @ONLY)
list(APPEND files sw.js)

# Nothing else stays: files of an earlier build, copies of files now gone.
set(kept ${files})
foreach(name IN LISTS files)
  list(APPEND kept ${name}.gz ${name}.br)
endforeach()
file(GLOB_RECURSE present RELATIVE ${SITE} ${SITE}/*)
foreach(name IN LISTS present)
  if(NOT name IN_LIST kept)
    file(REMOVE ${SITE}/${name})
  endif()
endforeach()

# A compressed copy is made again when its file is newer, and kept only where
# it saves a tenth of the file or more (not the PNG pictures or MP3 sounds).
function(compress name tool suffix)
  set(file ${SITE}/${name})
  set(copy ${file}${suffix})
  if(EXISTS ${copy} AND NOT ${file} IS_NEWER_THAN ${copy})
    return()
  endif()
  execute_process(COMMAND ${tool} OUTPUT_FILE ${copy} RESULT_VARIABLE failed INPUT_FILE ${file})
  if(failed)
    message(FATAL_ERROR "site.cmake: ${tool} could not compress ${file}")
  endif()
  file(SIZE ${file} size)
  file(SIZE ${copy} compressed)
  math(EXPR compressed_tenfold "${compressed} * 10")
  math(EXPR size_ninefold "${size} * 9")
  # An unhelpful copy is made and dropped again at every layout: cheap.
  if(compressed_tenfold GREATER size_ninefold)
    file(REMOVE ${copy})
  endif()
endfunction()

foreach(name IN LISTS files)
  compress(${name} "${GZIP};-9n" .gz)
  if(BROTLI)
    compress(${name} "${BROTLI};-q;11;-c" .br)
  endif()
endforeach()

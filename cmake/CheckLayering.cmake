# cmake -DROOT=<source folder> -P CheckLayering.cmake
#
# A component includes only itself and the components below it:
#   platform (with its graphics, display, hid and foreground parts) -> protocol -> xml -> model
#   -> store -> devicelink -> controls -> service and pages (which never include each other)
#   -> host and tray.
# Inside platform its parts stack the same way: the core, then graphics, then display, then
# the standard controls (which the skinned controls and the pages build on).
# Prints every include that goes the wrong way and fails, so the layering cannot rot.
cmake_minimum_required(VERSION 3.25)

set(rank_platform 0)
set(rank_protocol 1)
set(rank_xml 2)
set(rank_model 3)
set(rank_store 4)
set(rank_devicelink 5)
set(rank_controls 6)
set(rank_service 7)
set(rank_pages 7)
set(rank_host 8)
set(rank_tray 8)
set(components platform protocol xml model store devicelink controls service pages host tray)

# Known exceptions, each "<file>:<included header>". Keep this empty; an entry is a debt.
set(exceptions)

set(wrong "")
foreach(component IN LISTS components)
  file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${component}/*.h ${ROOT}/${component}/*.cpp)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} includes REGEX "^#include \"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      string(REGEX REPLACE "/.*" "" target "${header}")
      if(NOT DEFINED rank_${target} OR target STREQUAL component)
        continue()
      endif()
      if(rank_${target} LESS rank_${component} OR "${source}:${header}" IN_LIST exceptions)
        continue()
      endif()
      string(APPEND wrong "  ${source} includes ${header} (${component} may not use ${target})\n")
    endforeach()
  endforeach()
endforeach()

# The platform's parts; a folder of platform not named here counts as its core.
set(platform_part_rank_core 0)
set(platform_part_rank_graphics 1)
set(platform_part_rank_display 2)
set(platform_part_rank_controls 3)
function(platform_part path out)
  string(REGEX MATCH "^platform/([a-z]+)/" match "${path}")
  if(match AND DEFINED platform_part_rank_${CMAKE_MATCH_1})
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} core PARENT_SCOPE)
  endif()
endfunction()
file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp)
foreach(source IN LISTS sources)
  platform_part(${source} part)
  file(STRINGS ${ROOT}/${source} includes REGEX "^#include \"platform/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    platform_part(${header} included)
    if(platform_part_rank_${included} GREATER platform_part_rank_${part})
      string(APPEND wrong "  ${source} includes ${header} "
                          "(platform/${part} may not use platform/${included})\n")
    endif()
  endforeach()
endforeach()

# The HID library's internal headers are its own: only the library, its tests and the fuzz
# targets that reach its parsers include them; everyone else goes through its public headers.
set(everywhere "")
foreach(folder IN LISTS components ITEMS tools tests bench)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(APPEND everywhere ${found})
endforeach()
foreach(source IN LISTS everywhere)
  if(source MATCHES "^(platform/hid|tests/hid|tests/layering/data)/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^#include \"platform/hid/internal/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    string(APPEND wrong "  ${source} includes ${header} (internal to the HID library)\n")
  endforeach()
endforeach()

if(wrong)
  message(FATAL_ERROR "Includes against the layering:\n${wrong}")
endif()

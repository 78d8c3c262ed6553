# Fails when a file under src reaches a folder it must not depend on
# (cmake/LayerRules.cmake), judged by what the compiler read: the lists that
# cmake/KeepIncludes.sh kept of the compiles of a build, one for each object
# of the libraries of src and one for each header under src, preprocessed on
# its own (cmake/LayerCheckTargets.cmake).
#   cmake -DSRC=<the src folder> -DSTUBS=<the folder of the headers' stubs>
#         -DOBJECTS=<the list of the objects, one a line> -P this
# Each include the compiler made is judged by the folder of the file that
# made it, whatever its spelling and whatever macros it was read under; the
# message names that file and the file it included.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
foreach(folder SRC STUBS)
  if(NOT IS_DIRECTORY "${${folder}}")
    message(FATAL_ERROR "no folder at \"${${folder}}\" (${folder})")
  endif()
endforeach()
if(NOT EXISTS "${OBJECTS}")
  message(FATAL_ERROR "no list of objects at \"${OBJECTS}\"")
endif()
file(REAL_PATH ${SRC} src)
file(REAL_PATH ${STUBS} stubs)
set(failed FALSE)
# The part of `path` below `folder`, or "" when it lies elsewhere.
function(below folder path out)
  string(LENGTH "${folder}/" length)
  string(SUBSTRING "${path}" 0 ${length} head)
  set(${out} "" PARENT_SCOPE)
  if("${head}" STREQUAL "${folder}/")
    string(SUBSTRING "${path}" ${length} -1 rest)
    set(${out} "${rest}" PARENT_SCOPE)
  endif()
endfunction()
# One line a refusal, as written (an error message would be wrapped).
macro(refuse text)
  message(NOTICE "${text}")
  set(failed TRUE)
endmacro()

file(GLOB_RECURSE files RELATIVE ${src} ${src}/*)
list(FILTER files INCLUDE REGEX "${layer_sources}|${layer_headers}")
list(SORT files)
foreach(file ${files})
  folder_of(${file} folder)
  if(NOT folder IN_LIST layer_floors)
    refuse("src/${file}: its folder has no floor in cmake/LayerRules.cmake")
  endif()
endforeach()

# Only the includes a file makes itself are judged, so what a folder may
# include from must hold what those folders may include from in turn.
foreach(folder ${layer_floors})
  string(REPLACE "/" "_" key ${folder})
  foreach(lower ${layer_below_${key}})
    string(REPLACE "/" "_" lower_key ${lower})
    foreach(lowest ${layer_below_${lower_key}})
      if(NOT lowest IN_LIST layer_below_${key})
        refuse("cmake/LayerRules.cmake: ${folder} may include from ${lower}, which may include from ${lowest}, but ${folder} may not")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every file compiled on its own (a source, or a header through its stub)
# is marked "layers:<path relative to src>"; read_anywhere gathers every
# file of src a compile read, and edges every include a compile made of a
# file of src or a screen header, as "<includer>|<included>".
set(read_anywhere "")
set(edges "")
file(STRINGS ${OBJECTS} objects)
foreach(object ${objects})
  if(NOT EXISTS ${object}.includes)
    if(EXISTS ${object})
      # Built without its list: compiled again at the next build.
      file(REMOVE ${object})
      refuse("${object}: no list of what its compile read; build again")
    else()
      refuse("${object}: not built; build everything (or the target layers) first")
    endif()
    continue()
  endif()
  file(STRINGS ${object}.includes lines)
  list(POP_FRONT lines compiled)
  below(${src} "${compiled}" file)
  below(${stubs} "${compiled}" stub)
  if("${file}" STREQUAL "" AND "${stub}" MATCHES "^(.+)\\.cpp$")
    set(file ${CMAKE_MATCH_1})
  endif()
  if(NOT "${file}" STREQUAL "")
    set_property(GLOBAL PROPERTY "layers:${file}" TRUE)
  endif()
  foreach(line ${lines})
    if(line MATCHES "^([^\t]*)\t(.*)$")
      list(APPEND edges "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
    else()
      below(${src} "${line}" other)
      if(NOT "${other}" STREQUAL "")
        list(APPEND read_anywhere ${other})
      endif()
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES read_anywhere)
list(REMOVE_DUPLICATES edges)

# A file is judged once it is compiled on its own: every header has its own
# preprocessing, every source its object. So is every file a compile read.
foreach(file ${files})
  get_property(compiled GLOBAL PROPERTY "layers:${file}")
  folder_of(${file} folder)
  if(NOT compiled AND folder IN_LIST layer_floors)
    refuse("src/${file}: no library compiles it, so what it includes cannot be judged")
  endif()
endforeach()
foreach(file ${read_anywhere})
  get_property(compiled GLOBAL PROPERTY "layers:${file}")
  if(NOT compiled AND NOT "${file}" IN_LIST files)
    refuse("src/${file}: read by the build but not compiled on its own (name it as a header)")
  endif()
endforeach()

# Each include is judged by the folder of the file that makes it, in
# whichever compile it was made: a header that includes upward only when
# another file includes it, or only under a macro another file defines,
# is named all the same. No procedure reaches a screen header, so neither
# does a folder a procedure may include from.
set(screenless ${layer_procedures})
foreach(folder ${layer_procedures})
  list(APPEND screenless ${layer_below_${folder}})
endforeach()
list(REMOVE_DUPLICATES screenless)
set(wrong "")
foreach(edge ${edges})
  string(REPLACE "|" ";" pair "${edge}")
  list(GET pair 0 includer)
  list(GET pair 1 included)
  below(${src} "${includer}" file)
  below(${src} "${included}" other)
  folder_of("${file}" folder)
  if("${other}" STREQUAL "")
    if(folder IN_LIST layer_procedures)
      list(APPEND wrong "src/${file}: a procedure includes a screen header: ${included}")
    elseif(folder IN_LIST screenless)
      list(APPEND wrong "src/${file}: ${folder}, which the procedures include from, includes a screen header: ${included}")
    endif()
    continue()
  endif()
  folder_of(${other} target)
  string(REPLACE "/" "_" key "${folder}")
  if(folder IN_LIST layer_floors AND target IN_LIST layer_floors
     AND NOT target IN_LIST layer_below_${key} AND NOT target STREQUAL folder)
    list(APPEND wrong
         "src/${file}: ${folder} includes from ${target}, which is not below it: src/${other}")
  endif()
endforeach()
list(REMOVE_DUPLICATES wrong)
list(SORT wrong)
foreach(text ${wrong})
  refuse("${text}")
endforeach()

if(failed)
  message(FATAL_ERROR "layering broken")
endif()

# The layer check of the build (cmake/LayerCheckTargets.cmake) on a small
# project written here: one library per folder of src, as in the program,
# each folder's header including the headers just below it. The project
# builds; each row below puts one include into one file, and the build must
# then fail with the check naming that file and the file it reached; taking
# the line out again lets the next build pass, as the files compiled again
# are judged again.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> [-DCXX=<compiler>] -P this
cmake_minimum_required(VERSION 3.25)
set(failed FALSE)
file(REMOVE_RECURSE ${WORK})
set(project ${WORK}/project)
set(src ${project}/src)
set(build ${WORK}/build)

# One header per folder, each including the folders just below it, and a
# source that includes nothing, so that each header is compiled on its own.
# No two headers are alike: g++ skips a file with "#pragma once" whose
# bytes and time match a file it has read already, as if it were that one.
function(header folder)
  string(REPLACE "/" "_" name ${folder})
  set(text "#pragma once\n// ${folder}/${name}.h\n")
  foreach(below ${ARGN})
    string(APPEND text "#include ${below}\n")
  endforeach()
  file(WRITE ${src}/${folder}/${name}.h "${text}")
  file(WRITE ${src}/${folder}/${name}.cpp "int ${name}_unit() { return 0; }\n")
endfunction()
header(platform "\"QString\"" "\"platform/Sibling.h\"" "\"Sibling.h\"")
file(WRITE ${src}/platform/Sibling.h "#pragma once\n// platform/Sibling.h\n")
header(platform/ui "\"platform/platform.h\"" "<QtWidgets/QWidget>")
header(core "\"platform/platform.h\"" "\"core/model/Deep.h\"" "\"model/Deep.h\"")
file(WRITE ${src}/core/model/Deep.h "#pragma once\n#include <core/core.h>\n")
# Named as no header is: judged only through what includes it.
file(WRITE ${src}/core/Plain "#pragma once\n// core/Plain\n")
header(screenkit "\"platform/ui/platform_ui.h\"" "\"core/core.h\"")
header(settings "\"screenkit/screenkit.h\"")
header(staff "\"screenkit/screenkit.h\"")
header(period "\"core/core.h\"")
header(pay "\"period/period.h\"")
header(roster "\"pay/pay.h\"" "\"settings/settings.h\"" "\"staff/staff.h\"")
header(timecard "\"pay/pay.h\"" "\"settings/settings.h\"" "\"staff/staff.h\"")
header(transfer "\"pay/pay.h\"" "\"screenkit/screenkit.h\"")
header(lists "\"settings/settings.h\"")
header(paylist "\"timecard/timecard.h\"" "\"transfer/transfer.h\"" "\"lists/lists.h\"")
header(main "\"paylist/paylist.h\"" "\"roster/roster.h\"")
header(app "\"main/main.h\"")
# Qt's include folders as the program sees them: the root and QtCore
# through the platform's base, QtWidgets through its screen part only.
file(WRITE ${project}/qt/QtCore/QString "#pragma once\n// QString\n")
file(WRITE ${project}/qt/QtWidgets/QWidget "#pragma once\n// QWidget\n")
# Each library links the folders it may include from, as in the program.
file(WRITE ${project}/CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(layers CXX)
include(${SOURCE}/cmake/LayerCheckTargets.cmake)
set(links
  "platform_ui:platform" "core:platform" "screenkit:core platform_ui" "settings:screenkit"
  "staff:screenkit" "period:core" "pay:period" "roster:pay staff settings"
  "timecard:pay staff settings" "transfer:pay screenkit" "lists:settings"
  "paylist:transfer timecard lists" "main:paylist roster" "app:main")
add_library(platform STATIC src/platform/platform.cpp)
target_include_directories(platform PUBLIC src qt qt/QtCore)
set(libraries platform)
foreach(pair ${links})
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 library)
  list(GET pair 1 below)
  string(REPLACE "_" "/" folder ${library})
  add_library(${library} STATIC src/${folder}/${library}.cpp)
  string(REPLACE " " ";" below "${below}")
  target_link_libraries(${library} PUBLIC ${below})
  list(APPEND libraries ${library})
endforeach()
target_include_directories(platform_ui PUBLIC qt/QtWidgets)
qxvemo_check_layers(${libraries})
file(WRITE ${CMAKE_BINARY_DIR}/compiler_id ${CMAKE_CXX_COMPILER_ID})
]=])

set(compiler "")
if(CXX)
  set(compiler -DCMAKE_CXX_COMPILER=${CXX})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${build} -G Ninja -DSOURCE=${SOURCE}
                        ${compiler}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the project does not configure:\n${out}${err}")
endif()
file(READ ${build}/compiler_id compiler_id)
function(build out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()
build(rc text)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the clean project fails:\n${text}")
endif()

# Each row: the file that gets the line | the line | what the check must
# name as reached | the file it names, when another than the first | then,
# when the include needs another file to say so, that file | its line, as
# many times as needed. The check must name no other file of src. @TREE@
# stands for the project's src folder; a line that
# starts with @BOM@ opens the file with a UTF-8 byte-order mark, and @FF@,
# @VT@ and @CR@ stand for a form feed, a vertical tab and a carriage return.
# First the back arrows written plainly: up, a base file reaching its own
# screen part, siblings, a procedure reaching Qt Widgets, a climb out of the
# folder, a folder with no floor, a source no library compiles, a file read
# that is not compiled on its own (a header with no header's name). Then the
# same back arrows spelled as the compiler also reads them: through ".", a
# doubled slash, beside the including file, from the root, across a
# continued line, with "%:", a comment, include_next (in a header only its
# own preprocessing reads, where it searches as #include does) or import,
# and by a macro; after a comment on its line (in a source), after a form
# feed or a vertical tab, on the first line after a byte-order mark, after
# an old Mac line end, and in headers named .hh and .ipp. Last the includes
# a header makes only when another file includes it: deeper than its own
# preprocessing (when the file it includes was read already, only clang
# tells of it: a row marked "clang:"), or under a macro its includer defines (on its own line or
# on the library's command line); and a header that a header of its own
# folder includes, which it includes back: only the first is named.
set(cases
  "platform/ui/platform_ui.h|  #  include \"core/core.h\"|src/core/core.h"
  "core/core.h|#include \"pay/pay.h\"|src/pay/pay.h"
  "period/period.h|#include \"roster/roster.h\"|src/roster/roster.h"
  "pay/pay.h|#include \"timecard/timecard.h\"|src/timecard/timecard.h"
  "transfer/transfer.h|#include \"paylist/paylist.h\"|src/paylist/paylist.h"
  "paylist/paylist.h|#include \"main/main.h\"|src/main/main.h"
  "platform/platform.h|#include <platform/ui/platform_ui.h>|src/platform/ui/platform_ui.h"
  "core/model/Deep.h|#include \"screenkit/screenkit.h\"|src/screenkit/screenkit.h"
  "settings/settings.h|#include \"staff/staff.h\"|src/staff/staff.h"
  "roster/roster.h|#include \"timecard/timecard.h\"|src/timecard/timecard.h"
  "transfer/transfer.h|#include \"settings/settings.h\"|src/settings/settings.h"
  "lists/lists.h|#include \"pay/pay.h\"|src/pay/pay.h"
  "pay/pay.h|#include <QtWidgets/QWidget>|/qt/QtWidgets/QWidget"
  "screenkit/screenkit.h|#include \"../pay/pay.h\"|src/pay/pay.h"
  "extras/Extra.h|#include \"core/core.h\"|its folder has no floor"
  "core/Other.cpp|#include \"pay/pay.h\"|no library compiles it"
  "main/main.cpp|#include \"core/Plain\"|not compiled on its own|core/Plain"
  "core/core.h|#include \"./pay/pay.h\"|src/pay/pay.h"
  "platform/platform.h|#include \"./core/core.h\"|src/core/core.h"
  "core/core.h|#include <./pay/pay.h>|src/pay/pay.h"
  "core/model/Deep.h|#include \"core/./../pay/pay.h\"|src/pay/pay.h"
  "platform/platform.h|#include \"platform//ui/platform_ui.h\"|src/platform/ui/platform_ui.h"
  "platform/platform.h|#include \"ui/platform_ui.h\"|src/platform/ui/platform_ui.h"
  "core/core.h|#include \"model/../../pay/pay.h\"|src/pay/pay.h"
  "core/core.h|#include \"@TREE@/pay/pay.h\"|src/pay/pay.h"
  "core/core.h|#include \\\n  \"pay/pay.h\"|src/pay/pay.h"
  "core/core.h|%:include \"pay/pay.h\"|src/pay/pay.h"
  "core/core.h|#/* the rules */include \"pay/pay.h\"|src/pay/pay.h"
  "core/Next.h|#include_next \"pay/pay.h\"|src/pay/pay.h"
  "core/core.h|#import \"pay/pay.h\"|src/pay/pay.h"
  "core/core.h|#define PAY_H \"pay/pay.h\"\n#include PAY_H|src/pay/pay.h"
  "core/core.cpp|/* c */ #include \"pay/pay.h\"|src/pay/pay.h"
  "core/core.h|@FF@#include \"pay/pay.h\"|src/pay/pay.h"
  "core/core.h|@VT@#include \"pay/pay.h\"|src/pay/pay.h"
  "core/core.h|@BOM@#include \"pay/pay.h\"|src/pay/pay.h"
  "core/core.h|// a note@CR@#include \"pay/pay.h\"|src/pay/pay.h"
  "core/Extra.hh|#include \"pay/pay.h\"|src/pay/pay.h"
  "core/Extra.ipp|#include \"pay/pay.h\"|src/pay/pay.h"
  "clang:core/Only.h|#pragma once\n#if __INCLUDE_LEVEL__ > 1\n#include \"pay/pay.h\"\n#endif|src/pay/pay.h||roster/roster.h|#include \"core/Only.h\""
  "core/core.h|#ifdef WANT_PAY\n#include \"pay/pay.h\"\n#endif|src/pay/pay.h||main/main.cpp|#define WANT_PAY\n#include \"core/core.h\""
  "core/core.h|#ifdef WANT_PAY\n#include \"pay/pay.h\"\n#endif|src/pay/pay.h||CMakeLists.txt|target_compile_definitions(main PRIVATE WANT_PAY)|main/main.cpp|#include \"core/core.h\""
  "core/model/Deep.h|#include \"pay/pay.h\"|src/pay/pay.h")
string(ASCII 12 form_feed)
string(ASCII 11 vertical_tab)
string(ASCII 13 carriage_return)
string(ASCII 239 187 191 byte_order_mark)
# `text` as a regular expression that matches it alone.
function(literal text out)
  string(REGEX REPLACE "([][+.*()^$?|\\\\{}])" "\\\\\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
# Appends `line` to `file` (under the project) and keeps what it held in
# before_<file>, "" for a file that was not there.
function(edit file line)
  string(REPLACE "@TREE@" "${src}" line "${line}")
  string(REPLACE "@FF@" "${form_feed}" line "${line}")
  string(REPLACE "@VT@" "${vertical_tab}" line "${line}")
  string(REPLACE "@CR@" "${carriage_return}" line "${line}")
  set(path ${project}/${file})
  set(before "")
  if(EXISTS ${path})
    file(READ ${path} before)
  endif()
  set(before_${file} "${before}" PARENT_SCOPE)
  if(line MATCHES "^@BOM@(.*)$")
    file(WRITE ${path} "${byte_order_mark}${CMAKE_MATCH_1}\n${before}")
  else()
    file(WRITE ${path} "${before}${line}\n")
  endif()
endfunction()
# Puts `file` back as edit() found it.
function(restore file)
  set(path ${project}/${file})
  if("${before_${file}}" STREQUAL "")
    file(REMOVE ${path})
    get_filename_component(folder ${path} DIRECTORY)
    file(GLOB left ${folder}/*)
    if(NOT left)
      file(REMOVE_RECURSE ${folder})
    endif()
  else()
    file(WRITE ${path} "${before_${file}}")
  endif()
endfunction()
foreach(row ${cases})
  string(REPLACE "|" ";" parts "${row}")
  list(POP_FRONT parts file line reached)
  # Only clang tells of an include it skips as the file was read already
  # (here pay/pay.h, which roster/roster.h includes first).
  if(file MATCHES "^clang:(.*)$")
    set(file ${CMAKE_MATCH_1})
    if(NOT compiler_id STREQUAL "Clang")
      continue()
    endif()
  endif()
  set(named "")
  if(parts)
    list(POP_FRONT parts named)
  endif()
  if("${named}" STREQUAL "")
    set(named ${file})
  endif()
  set(edited src/${file})
  edit(src/${file} "${line}")
  while(parts)
    list(POP_FRONT parts other other_line)
    if(NOT other MATCHES "CMakeLists.txt")
      set(other src/${other})
    endif()
    list(APPEND edited ${other})
    edit(${other} "${other_line}")
  endwhile()

  build(rc text)
  literal("src/${named}: " who)
  literal("${reached}" what)
  string(REGEX MATCHALL "(^|\n)src/[^\n:]*: " told "${text}")
  list(REMOVE_DUPLICATES told)
  list(TRANSFORM told STRIP)
  list(REMOVE_ITEM told "src/${named}:")
  if(rc EQUAL 0)
    message(SEND_ERROR "src/${file} with the line ${line} passes the check")
    set(failed TRUE)
  elseif(NOT text MATCHES "(^|\n)${who}[^\n]*${what}")
    message(SEND_ERROR "src/${file} with the line ${line} fails without the check naming "
                       "src/${named} and ${reached}:\n${text}")
    set(failed TRUE)
  elseif(told)
    message(SEND_ERROR "src/${file} with the line ${line}: the check names ${told} as well "
                       "as src/${named}:\n${text}")
    set(failed TRUE)
  endif()

  list(REVERSE edited)
  foreach(path ${edited})
    restore(${path})
  endforeach()
  build(rc text)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "src/${file} without the line ${line} still fails:\n${text}")
    set(failed TRUE)
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "the layer check is wrong")
endif()

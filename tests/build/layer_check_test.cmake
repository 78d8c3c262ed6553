# The layer check (cmake/CheckLayers.cmake) on small src trees written here:
# a tree whose every folder includes from the floor below passes; the same
# tree with one include pointing up or sideways fails and names the file.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> -P this
cmake_minimum_required(VERSION 3.25)
set(failed FALSE)
file(REMOVE_RECURSE ${WORK})

# One header per folder, each including the folders just below it.
set(clean ${WORK}/clean)
function(header folder)
  set(text "#pragma once\n")
  foreach(below ${ARGN})
    string(APPEND text "#include \"${below}\"\n")
  endforeach()
  string(REPLACE "/" "_" name ${folder})
  file(WRITE ${clean}/${folder}/${name}.h "${text}")
endfunction()
header(platform "QString" "platform/Sibling.h" "Sibling.h")
file(WRITE ${clean}/platform/Sibling.h "#pragma once\n")
header(platform/ui "platform/platform.h" "QWidget")
header(core "platform/platform.h" "core/model/Deep.h" "model/Deep.h")
file(WRITE ${clean}/core/model/Deep.h "#pragma once\n#include <core/core.h>\n")
header(screenkit "platform/ui/platform_ui.h" "core/core.h")
header(settings "screenkit/screenkit.h")
header(staff "screenkit/screenkit.h")
header(period "core/core.h")
header(pay "period/period.h")
header(roster "pay/pay.h" "settings/settings.h" "staff/staff.h")
header(timecard "pay/pay.h" "settings/settings.h" "staff/staff.h")
header(transfer "pay/pay.h" "screenkit/screenkit.h")
header(lists "settings/settings.h")
header(paylist "timecard/timecard.h" "transfer/transfer.h" "lists/lists.h")
header(main "paylist/paylist.h" "roster/roster.h")
header(app "main/main.h")

function(run_check src out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${src} -P ${SOURCE}/cmake/CheckLayers.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} ${rc} PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(${clean} rc text)
if(NOT rc EQUAL 0)
  message(SEND_ERROR "the clean tree fails the check:\n${text}")
  set(failed TRUE)
endif()

# Each row: the file that gets the line | the line (@TREE@ stands for the
# tree's own folder). The first six are back arrows written plainly; then a
# base file reaching its own screen part, siblings, a procedure including Qt
# Widgets, a climb out of the folder, and a folder the check has no floor
# for; then the same back arrows spelled as the compiler also reads them:
# through ".", a doubled slash, beside the including file, from the root,
# across a continued line, with "%:", a comment, include_next or import, and
# by a macro the check cannot follow.
set(cases
  "platform/ui/platform_ui.h|  #  include \"core/core.h\""
  "core/core.h|#include \"pay/pay.h\""
  "period/period.h|#include \"roster/roster.h\""
  "pay/pay.h|#include \"timecard/timecard.h\""
  "transfer/transfer.h|#include \"paylist/paylist.h\""
  "paylist/paylist.h|#include \"main/main.h\""
  "platform/platform.h|#include <platform/ui/platform_ui.h>"
  "core/model/Deep.h|#include \"screenkit/screenkit.h\""
  "settings/settings.h|#include \"staff/staff.h\""
  "roster/roster.h|#include \"timecard/timecard.h\""
  "transfer/transfer.h|#include \"settings/settings.h\""
  "lists/lists.h|#include \"pay/pay.h\""
  "pay/pay.h|#include <QtWidgets/QWidget>"
  "screenkit/screenkit.h|#include \"../pay/pay.h\""
  "extras/Extra.h|#include \"core/core.h\""
  "core/core.h|#include \"./pay/pay.h\""
  "platform/platform.h|#include \"./core/core.h\""
  "core/core.h|#include <./pay/pay.h>"
  "core/model/Deep.h|#include \"core/./../pay/pay.h\""
  "platform/platform.h|#include \"platform//ui/platform_ui.h\""
  "platform/platform.h|#include \"ui/platform_ui.h\""
  "core/core.h|#include \"model/../../pay/pay.h\""
  "core/core.h|#include \"@TREE@/pay/pay.h\""
  "core/core.h|#include \\\n  \"pay/pay.h\""
  "core/core.h|%:include \"pay/pay.h\""
  "core/core.h|#/* the rules */include \"pay/pay.h\""
  "core/core.h|#include_next \"pay/pay.h\""
  "core/core.h|#import \"pay/pay.h\""
  "core/core.h|#define PAY_H \"pay/pay.h\"\n#include PAY_H")
set(n 0)
foreach(row ${cases})
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  set(tree ${WORK}/case${n})
  string(REPLACE "@TREE@" "${tree}" line "${line}")
  file(COPY ${clean}/ DESTINATION ${tree})
  file(APPEND ${tree}/${file} "${line}\n")
  run_check(${tree} rc text)
  if(rc EQUAL 0)
    message(SEND_ERROR "src/${file} with the line ${line} passes the check")
    set(failed TRUE)
  elseif(NOT text MATCHES "src/${file}:")
    message(SEND_ERROR "src/${file} with the line ${line} fails without naming the file:\n${text}")
    set(failed TRUE)
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "the layer check is wrong")
endif()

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
header(platform "QString" "platform/Sibling.h")
file(WRITE ${clean}/platform/Sibling.h "#pragma once\n")
header(platform/ui "platform/platform.h" "QWidget")
header(core "platform/platform.h" "core/model/Deep.h")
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

# Each row: the file that gets the include | the include. The first six are
# the back arrows the old check let pass; then a base file reaching its own
# screen part, siblings, a procedure including Qt Widgets, a climb out of the
# folder, and a folder the check has no floor for.
set(cases
  "platform/ui/platform_ui.h|\"core/core.h\""
  "core/core.h|\"pay/pay.h\""
  "period/period.h|\"roster/roster.h\""
  "pay/pay.h|\"timecard/timecard.h\""
  "transfer/transfer.h|\"paylist/paylist.h\""
  "paylist/paylist.h|\"main/main.h\""
  "platform/platform.h|<platform/ui/platform_ui.h>"
  "core/model/Deep.h|\"screenkit/screenkit.h\""
  "settings/settings.h|\"staff/staff.h\""
  "roster/roster.h|\"timecard/timecard.h\""
  "transfer/transfer.h|\"settings/settings.h\""
  "lists/lists.h|\"pay/pay.h\""
  "pay/pay.h|<QtWidgets/QWidget>"
  "screenkit/screenkit.h|\"../pay/pay.h\""
  "extras/Extra.h|\"core/core.h\"")
set(n 0)
foreach(row ${cases})
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  set(tree ${WORK}/case${n})
  file(COPY ${clean}/ DESTINATION ${tree})
  file(APPEND ${tree}/${file} "  #  include ${include}\n")
  run_check(${tree} rc text)
  if(rc EQUAL 0)
    message(SEND_ERROR "src/${file} including ${include} passes the check")
    set(failed TRUE)
  elseif(NOT text MATCHES "src/${file}:")
    message(SEND_ERROR "src/${file} including ${include} fails without naming the file:\n${text}")
    set(failed TRUE)
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "the layer check is wrong")
endif()

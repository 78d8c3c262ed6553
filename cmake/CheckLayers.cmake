# Fails when a file under src includes from a folder it must not depend on.
#   cmake -DSRC=<the src folder> -P this
# Every folder under src has its floor and the folders below it that it may
# include from; a file in a folder not listed here fails, so a new folder
# gets its floor before it gets its files. The floors, lowest first:
#   platform (base) <- platform/ui <- core <- screenkit <- (settings, staff, period)
#   <- pay <- (roster, timecard, transfer) <- lists <- paylist <- main <- app
# Folders on one floor never include each other. Each folder may include only
# what it links (CMakeLists.txt), so a few are narrower than their floor: the
# procedures (core, period, pay) include no screen part; transfer includes no
# settings or staff; the lists' frame includes settings and nothing above it.
# An include is judged by the file it reaches, beside the including file or
# from src; a path with "./", ".." or a doubled slash, or a macro in place of
# the path, fails.
cmake_minimum_required(VERSION 3.25)
if(NOT IS_DIRECTORY "${SRC}")
  message(FATAL_ERROR "no src folder at \"${SRC}\"")
endif()

set(floors "")
macro(floor folder)
  list(APPEND floors ${folder})
  string(REPLACE "/" "_" key ${folder})
  set(below_${key} ${ARGN})
endmacro()
floor(platform)
floor(platform/ui platform)
floor(core platform)
set(kit platform platform/ui core screenkit)
floor(screenkit platform platform/ui core)
floor(settings ${kit})
floor(staff ${kit})
floor(period platform core)
floor(pay platform core period)
set(engine ${kit} settings staff period pay)
floor(roster ${engine})
floor(timecard ${engine})
floor(transfer ${kit} period pay)
floor(lists ${kit} settings)
floor(paylist ${engine} timecard transfer lists)
floor(main ${engine} roster timecard transfer lists paylist)
floor(app ${engine} roster timecard transfer lists paylist main)

# The folder of a path relative to src (a file's, or an include's): its first
# part, or platform/ui for the platform's screen part. Empty when the path has
# no folder (a file of the same folder, a library header).
function(folder_of path out)
  if(path MATCHES "^platform/ui/")
    set(${out} platform/ui PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# The procedures link no Qt Widgets, whatever the folder of the header.
set(widgets "^(QtWidgets|QtPrintSupport|QWidget|QDialog|QApplication|QMessageBox|QLabel|QPrinter)")

# An include the compiler reads, however it is spelled: `#` or `%:`, comments
# before and after the word, include_next and import. A continued line is
# joined before the directives are found, as the compiler joins it. What
# follows the word up to the path (or to where the path should be) is kept.
set(gap "([ \t]|/\\*([^*]|\\*+[^*/])*\\*+/)*")
set(directive "\n[ \t]*(#|%:)${gap}(include_next|include|import)${gap}")
# A path is judged only when spelled plainly: parts of letters, digits and
# _ - + . joined by single slashes, no part "." or "..", not from the root.
set(plain "^[A-Za-z0-9_+.-]+(/[A-Za-z0-9_+.-]+)*$")

file(REAL_PATH ${SRC} real_src)
set(failed FALSE)
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h ${SRC}/*.hpp ${SRC}/*.inc)
list(SORT files)
foreach(file ${files})
  folder_of(${file} folder)
  if(NOT folder IN_LIST floors)
    message(SEND_ERROR "src/${file}: its folder has no floor in cmake/CheckLayers.cmake")
    set(failed TRUE)
    continue()
  endif()
  string(REPLACE "/" "_" key ${folder})
  set(may ${folder} ${below_${key}})
  get_filename_component(here ${file} DIRECTORY)
  file(READ ${SRC}/${file} text)
  string(REGEX REPLACE "\\\\\r?\n" "" text "${text}")
  # What would split the list of directives becomes a character no plain
  # path holds, so such a path is refused, not cut.
  string(REGEX REPLACE "[][;]" "?" text "${text}")
  string(REGEX MATCHALL "${directive}[^\n]*" lines "\n${text}")
  foreach(line ${lines})
    string(REGEX REPLACE "^${directive}" "" rest "${line}")
    string(STRIP "${line}" shown)
    if(NOT rest MATCHES "^(\"([^\"]*)\"|<([^>]*)>)")
      message(SEND_ERROR "src/${file}: includes by a name the check cannot read (write the path "
                         "itself, on the line of the #include): ${shown}")
      set(failed TRUE)
      continue()
    endif()
    set(included "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    set(quoted "${CMAKE_MATCH_2}")
    if(NOT included MATCHES "${plain}" OR included MATCHES "(^|/)[.][.]?(/|$)")
      # A climb, a "./" or a doubled slash would hide the folder it reaches.
      message(SEND_ERROR "src/${file}: includes by a path not spelled plainly (folder/File.h from "
                         "src, no \".\" or \"..\" parts, no doubled slash): ${included}")
      set(failed TRUE)
      continue()
    endif()
    # "…" is looked for beside the including file first: "ui/Grid.h" in
    # platform is platform/ui/Grid.h. A link is followed to where it leads.
    set(reached ${included})
    if(NOT quoted STREQUAL "" AND EXISTS ${SRC}/${here}/${included})
      set(reached ${here}/${included})
    endif()
    if(EXISTS ${SRC}/${reached})
      file(REAL_PATH ${SRC}/${reached} real)
      file(RELATIVE_PATH reached ${real_src} ${real})
    endif()
    if(folder MATCHES "^(core|period|pay)$" AND included MATCHES "${widgets}")
      message(SEND_ERROR "src/${file}: a procedure includes a screen header: ${included}")
      set(failed TRUE)
      continue()
    endif()
    folder_of(${reached} target)
    if(target IN_LIST floors AND NOT target IN_LIST may)
      set(shown ${included})
      if(NOT reached STREQUAL included)
        set(shown "${included} (src/${reached})")
      endif()
      message(SEND_ERROR "src/${file}: ${folder} includes from ${target}, "
                         "which is not below it: ${shown}")
      set(failed TRUE)
    endif()
  endforeach()
endforeach()
if(failed)
  message(FATAL_ERROR "layering broken")
endif()

# Fails when a folder includes from a folder it must not depend on:
# the procedures (core, period, pay) include no screen part of the platform
# and no Qt Widgets header; the platform's base includes nothing above it;
# settings and staff never include each other.
set(failed FALSE)
function(forbid folder pattern why)
  file(GLOB_RECURSE files ${SRC}/${folder}/*.cpp ${SRC}/${folder}/*.h)
  foreach(f ${files})
    file(STRINGS ${f} hits REGEX "${pattern}")
    if(hits)
      message(SEND_ERROR "${f}: ${why}: ${hits}")
      set(failed TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
set(ui "#include [\"<](platform/ui/|QtWidgets|QWidget|QDialog|QApplication|QMessageBox|QLabel|QPrinter)")
foreach(folder core period pay)
  forbid(${folder} "${ui}" "a procedure includes a screen header")
endforeach()
# The platform's base is below everything: it includes nothing of the
# program, its screen part included (procedures and screens alike use it).
file(GLOB base ${SRC}/platform/*.cpp ${SRC}/platform/*.h)
foreach(f ${base})
  file(STRINGS ${f} hits REGEX "#include \"(platform/ui|app|core|settings|staff|period|pay|timecard|roster|lists|transfer|paylist|main)/")
  if(hits)
    message(SEND_ERROR "${f}: the platform's base includes from above it: ${hits}")
    set(failed TRUE)
  endif()
endforeach()
# Settings and staff are siblings.
forbid(staff "#include \"settings/" "staff includes settings")
forbid(settings "#include \"staff/" "settings includes staff")
if(failed)
  message(FATAL_ERROR "layering broken")
endif()

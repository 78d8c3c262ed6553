# Which folder under src may include from which: every folder has its floor
# and the folders below it that it may include from; a file in a folder not
# listed here fails the layer check, so a new folder gets its floor before
# it gets its files. The floors, lowest first:
#   platform (base) <- platform/ui <- core <- screenkit <- (settings, staff, period)
#   <- pay <- (roster, timecard, transfer) <- lists <- paylist <- main <- app
# Folders on one floor never include each other. Each folder may include only
# what it links (CMakeLists.txt), so a few are narrower than their floor: the
# procedures (core, period, pay) include no screen part; transfer includes no
# settings or staff; the lists' frame includes settings and nothing above it.
# What a folder may include from is closed under inclusion: a file may reach,
# through the files it includes, only what it may include itself.

set(layer_floors "")
macro(floor folder)
  list(APPEND layer_floors ${folder})
  string(REPLACE "/" "_" key ${folder})
  set(layer_below_${key} ${ARGN})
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

# The procedures link no Qt Widgets: no file of theirs reaches a header of
# Qt's Widgets or PrintSupport folders, whichever way it is included.
set(layer_procedures core period pay)
set(layer_screen_headers "/Qt(Widgets|PrintSupport)/")

# The files judged: sources, each an object of its folder's library, and
# headers, each preprocessed on its own; hidden files (an editor's) are not.
set(layer_sources "(^|/)[^./][^/]*\\.(cpp|cc|cxx|c)$")
set(layer_headers "(^|/)[^./][^/]*\\.(h|hh|hpp|hxx|ipp|tpp|inl|inc)$")

# The folder of a path relative to src: its first part, or platform/ui for
# the platform's screen part. Empty for a file directly in src. Its library
# bears the folder's name with "_" for "/".
function(folder_of path out)
  if(path MATCHES "^platform/ui/")
    set(${out} platform/ui PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

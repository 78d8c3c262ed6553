# How the files under tests/ become CTest entries: which folder's executable a
# test file joins, which tests it writes (as a gtest filter) and which of them
# run a second time under the locale of a Japanese desktop. Read by
# tests/CMakeLists.txt, and by tests/build/test_entries_test.cmake, which
# checks these rules on small fixtures.

# The mark that runs a test again with LC_ALL=ja_JP.UTF-8: this line, on its
# own, in the comment directly above the test's heading.
set(QXVEMO_JA_JP_MARK "// Runs again under ja_JP.UTF-8.")

# Groups test files (absolute paths below `root`) by the folder of `root`
# they are in, sub-folders included: `out_folders` lists the folders, and
# `${out_prefix}_<folder>` the files of each. A file directly in `root`
# joins no folder's executable; it is listed in `out_stray`.
function(qxvemo_group_test_files root files out_folders out_prefix out_stray)
  set(folders "")
  set(stray "")
  foreach(f ${files})
    file(RELATIVE_PATH rel ${root} ${f})
    string(FIND "${rel}" "/" slash)
    if(slash EQUAL -1)
      list(APPEND stray ${f})
      continue()
    endif()
    string(SUBSTRING "${rel}" 0 ${slash} folder)
    if(NOT folder IN_LIST folders)
      list(APPEND folders ${folder})
      set(in_${folder} "")
    endif()
    list(APPEND in_${folder} ${f})
  endforeach()
  foreach(folder ${folders})
    set(${out_prefix}_${folder} ${in_${folder}} PARENT_SCOPE)
  endforeach()
  set(${out_folders} ${folders} PARENT_SCOPE)
  set(${out_stray} ${stray} PARENT_SCOPE)
endfunction()

# The gtest filter of one heading's suite and name (a parameterized test
# carries its instantiation's prefix and its parameter's suffix).
function(qxvemo_heading_filter heading out)
  set(ws "[ \t\r\n]*")
  string(REGEX MATCH "TEST(_F|_P)?\\(${ws}([A-Za-z0-9_]+)${ws},${ws}([A-Za-z0-9_]+)" m "${heading}")
  if(CMAKE_MATCH_1 STREQUAL "_P")
    set(${out} "*/${CMAKE_MATCH_2}.${CMAKE_MATCH_3}/*" PARENT_SCOPE)
  else()
    set(${out} "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}" PARENT_SCOPE)
  endif()
endfunction()

# The filters of one test file: `out_all` selects every test it writes,
# `out_ja` those marked to run again under ja_JP.UTF-8 (empty: none). A
# heading may span lines. A file that writes no test, or a mark above no
# heading, is told in `out_error` (empty when all is well).
function(qxvemo_test_filters src out_all out_ja out_error)
  file(READ ${src} text)
  # List separators and brackets would split or join the matches below.
  string(REGEX REPLACE "[][;]" " " text "\n${text}")
  set(ws "[ \t\r\n]*")
  set(heading "\nTEST(_F|_P)?\\(${ws}[A-Za-z0-9_]+${ws},${ws}[A-Za-z0-9_]+")
  string(REPLACE "." "\\." mark "${QXVEMO_JA_JP_MARK}")
  string(REGEX MATCHALL "${heading}" headings "${text}")
  string(REGEX MATCHALL "\n${mark}\r?\n" marks "${text}")
  string(REGEX MATCHALL "\n${mark}\r?(\n//[^\n]*)*${heading}" marked "${text}")
  set(all "")
  set(ja "")
  foreach(h ${headings})
    qxvemo_heading_filter("${h}" f)
    list(APPEND all "${f}")
  endforeach()
  foreach(h ${marked})
    qxvemo_heading_filter("${h}" f)
    list(APPEND ja "${f}")
  endforeach()
  list(LENGTH marks mark_count)
  list(LENGTH marked marked_count)
  set(error "")
  if(NOT all)
    set(error "${src} writes no TEST, TEST_F or TEST_P heading")
  elseif(NOT mark_count EQUAL marked_count)
    set(error "${src}: a line \"${QXVEMO_JA_JP_MARK}\" stands in no comment directly above a test heading")
  endif()
  list(JOIN all ":" all)
  list(JOIN ja ":" ja)
  set(${out_all} "${all}" PARENT_SCOPE)
  set(${out_ja} "${ja}" PARENT_SCOPE)
  set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

# How test files become CTest entries (cmake/TestEntries.cmake), on small
# fixtures written here, and the test main's verdict on what a run selected:
# an entry never passes without checking something.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> -DPROGRAM=<a test executable> -P this
cmake_minimum_required(VERSION 3.25)
include(${SOURCE}/cmake/TestEntries.cmake)
set(failed FALSE)
function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(SEND_ERROR "${what}:\n  got      \"${actual}\"\n  expected \"${expected}\"")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Every heading counts, also one spread over lines; a mark anywhere in the
# comment directly above a heading selects that test for ja_JP.UTF-8, and
# brackets or semicolons in the text change nothing.
file(WRITE ${WORK}/headings.cpp [=[
// A list [of; things].
TEST(Plain, One) {
  const char* s = "a;b[";
}

// Runs again under ja_JP.UTF-8.
// Captions fit; nothing overlaps.
TEST_F(Screen,
       CaptionsFit) {}

TEST_F(Screen, Other) {}

// What it checks.
// Runs again under ja_JP.UTF-8.
TEST_P(
    Table, EveryRow) {}
]=])
qxvemo_test_filters(${WORK}/headings.cpp all ja error)
expect("every heading" "${all}" "Plain.One:Screen.CaptionsFit:Screen.Other:*/Table.EveryRow/*")
expect("the marked headings" "${ja}" "Screen.CaptionsFit:*/Table.EveryRow/*")
expect("no error" "${error}" "")

# A mark that stands above no heading is an error, not a silent nothing.
file(WRITE ${WORK}/stray_mark.cpp [=[
// Runs again under ja_JP.UTF-8.
namespace {}

TEST(Plain, One) {}
]=])
qxvemo_test_filters(${WORK}/stray_mark.cpp all ja error)
expect("a stray mark selects nothing" "${ja}" "")
if(NOT error MATCHES "stands in no comment directly above a test heading")
  message(SEND_ERROR "a stray mark is not told: \"${error}\"")
  set(failed TRUE)
endif()

# A test file without a heading would give an entry that runs everything.
file(WRITE ${WORK}/none.cpp "namespace {}\n")
qxvemo_test_filters(${WORK}/none.cpp all ja error)
if(NOT error MATCHES "writes no TEST")
  message(SEND_ERROR "a file without tests is not told: \"${error}\"")
  set(failed TRUE)
endif()

# Files of sub-folders join their top folder; a file directly in the root
# joins none and is named.
qxvemo_group_test_files(/t "/t/core/a_test.cpp;/t/core/deep/b_test.cpp;/t/pay/c_test.cpp;/t/d_test.cpp"
                        folders in stray)
expect("folders" "${folders}" "core;pay")
expect("core's files" "${in_core}" "/t/core/a_test.cpp;/t/core/deep/b_test.cpp")
expect("pay's files" "${in_pay}" "/t/pay/c_test.cpp")
expect("stray files" "${stray}" "/t/d_test.cpp")

# The test main: a filter that selects nothing fails; a run whose one test
# is skipped (no pdftotext on the PATH) ends with 77, CTest's skip code; a
# run that passes ends with 0.
function(run_program filter path out_rc out_text)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${path} ${PROGRAM} --gtest_filter=${filter}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_text} "${out}${err}" PARENT_SCOPE)
endfunction()
run_program("NoSuchSuite.NoSuchTest" "$ENV{PATH}" rc text)
expect("exit of an empty selection" "${rc}" "1")
if(NOT text MATCHES "No test matches the filter \"NoSuchSuite.NoSuchTest\"")
  message(SEND_ERROR "an empty selection is not told:\n${text}")
  set(failed TRUE)
endif()
set(pdf_test "PdfOutput.JapaneseTextAndARuledBoxReachThePdfAsWrittenInEveryFace")
run_program("${pdf_test}" "${WORK}/no-tools" rc text)
expect("exit of a skipped run" "${rc}" "77")
run_program("PrintJob.DefaultScaleIsTwipsOverTheA4PrintableArea" "$ENV{PATH}" rc text)
expect("exit of a passing run" "${rc}" "0")

if(failed)
  message(FATAL_ERROR "test entries broken")
endif()

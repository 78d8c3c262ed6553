# How scripts/fuzz reads its arguments, run with FUZZ_DRY_RUN=1 so that it
# builds and runs nothing: the seconds come first when given, a first
# argument that is no number is a harness run for the default seconds, and
# what is neither a harness nor seconds a run can end after stops it at once.
#   cmake -DSOURCE=<repository> -P this
cmake_minimum_required(VERSION 3.25)
set(failed FALSE)

# Each row: the arguments (a comma between two) | the first line of the plan
# | the second, or "refused" for a call that must stop with a message.
set(cases
  "|seconds: 60|harnesses: every one"
  "600|seconds: 600|harnesses: every one"
  "pay|seconds: 60|harnesses: pay_fuzz"
  "numbertexts_fuzz,diskfolder|seconds: 60|harnesses: numbertexts_fuzz diskfolder_fuzz"
  "600,pay,diskfolder|seconds: 600|harnesses: pay_fuzz diskfolder_fuzz"
  "0|refused"
  "1234567890|refused"
  "pay,600|refused"
  "pya|refused"
  "../fuzz/pay|refused")
foreach(row ${cases})
  string(REPLACE "|" ";" parts "${row}")
  list(GET parts 0 arguments)
  list(GET parts 1 first)
  string(REPLACE "," ";" arguments "${arguments}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env FUZZ_DRY_RUN=1 bash ${SOURCE}/scripts/fuzz ${arguments}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(first STREQUAL "refused")
    if(rc EQUAL 0 OR err STREQUAL "")
      message(SEND_ERROR "scripts/fuzz ${arguments}: not refused with a message (${rc}):\n${out}${err}")
      set(failed TRUE)
    endif()
    continue()
  endif()
  list(GET parts 2 second)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${first}\n${second}\n")
    message(SEND_ERROR "scripts/fuzz ${arguments}:\n  got      \"${out}${err}\" (${rc})\n"
                       "  expected \"${first}\n${second}\n\"")
    set(failed TRUE)
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "scripts/fuzz reads its arguments wrongly")
endif()

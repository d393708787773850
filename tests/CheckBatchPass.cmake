# Runs PROGRAM with ARGUMENTS (a ;-list) in a fresh directory that already
# holds stale validation, benchmark and results files: the stale result
# files must be gone, the KEPT_KIND file ("Validation" or "Benchmark") must
# hold exactly one block (the two header lines, a line for every check or
# timed run of the pass, an empty line), each line ending with CR LF, the
# other kind must not exist, and the Results file must be untouched.
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ResultFileChecks.cmake)

foreach(kind Validation Benchmark Results)
  result_file_name(${kind} name version)
  set(${kind}_file "${directory}/${name}")
  file(WRITE "${${kind}_file}" "stale ${kind}\r\n")
endforeach()

# Without a display: the window must run on the offscreen platform by itself.
set(run_environment --unset=DISPLAY --unset=WAYLAND_DISPLAY)
run(${ARGUMENTS})
expect_success()

if(KEPT_KIND STREQUAL "Validation")
  set(gone_kind Benchmark)
  described(ValidationChecks report_lines)
else()
  set(gone_kind Validation)
  described(TimedRuns report_lines)
endif()
if(EXISTS "${${gone_kind}_file}")
  fail("The stale ${gone_kind} file was not deleted")
endif()
file(READ "${Results_file}" results HEX)
string(HEX "stale Results\r\n" untouched)
if(NOT results STREQUAL untouched)
  fail("The Results file was touched")
endif()
file(READ "${${KEPT_KIND}_file}" kept HEX)
math(EXPR block_lines "2 + ${report_lines} + 1")
string(REGEX MATCHALL "0d0a" breaks "${kept}")
list(LENGTH breaks line_count)
string(REGEX MATCHALL "0d" returns "${kept}")
list(LENGTH returns return_count)
if(NOT line_count EQUAL block_lines OR NOT return_count EQUAL block_lines OR NOT kept MATCHES "^5b.*0d0a0d0a$")
  fail("The ${KEPT_KIND} file holds ${line_count} CR LF lines, not one block of ${block_lines}")
endif()
file(REMOVE_RECURSE "${directory}")

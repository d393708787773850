# Runs PROGRAM with ARGUMENTS (a ;-list) in a fresh directory that already
# holds stale validation, benchmark and results files: the stale result
# files must be gone, the KEPT_KIND file ("Validation" or "Benchmark") must
# hold exactly one block of LINES lines, each ending with CR LF, the other
# kind must not exist, and the Results file must be untouched.
cmake_policy(VERSION 3.25)

string(RANDOM LENGTH 8 suffix)
set(directory "${CMAKE_CURRENT_BINARY_DIR}/batch-pass-${suffix}")
file(MAKE_DIRECTORY "${directory}")
macro(fail message_text)
  file(REMOVE_RECURSE "${directory}")
  message(FATAL_ERROR "${message_text}")
endmacro()

execute_process(COMMAND ${CLI} --describe OUTPUT_VARIABLE description RESULT_VARIABLE status)
string(REGEX MATCH "TargetLabel: ([^\n]*)" ignored "${description}")
set(label "${CMAKE_MATCH_1}")
foreach(kind Validation Benchmark Results)
  set(${kind}_file "${directory}/ArcSin_2.5.1_${kind}_${label}.txt")
  file(WRITE "${${kind}_file}" "stale ${kind}\r\n")
endforeach()

# Without a display: the window must run on the offscreen platform by itself.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${PROGRAM} ${ARGUMENTS}
                WORKING_DIRECTORY "${directory}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors
                TIMEOUT 300)
if(NOT status EQUAL 0)
  fail("${PROGRAM} ${ARGUMENTS} ended with ${status}:\n${errors}")
endif()

if(KEPT_KIND STREQUAL "Validation")
  set(gone_kind Benchmark)
else()
  set(gone_kind Validation)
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
string(REGEX MATCHALL "0d0a" breaks "${kept}")
list(LENGTH breaks line_count)
string(REGEX MATCHALL "0d" returns "${kept}")
list(LENGTH returns return_count)
if(NOT line_count EQUAL LINES OR NOT return_count EQUAL LINES OR NOT kept MATCHES "^5b.*0d0a0d0a$")
  fail("The ${KEPT_KIND} file holds ${line_count} CR LF lines, not one block of ${LINES}")
endif()
file(REMOVE_RECURSE "${directory}")

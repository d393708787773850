# Runs PROGRAM with ARGUMENTS and --json in a scratch directory, then has
# CHECKER validate the document against SCHEMA and count its RUNS timed
# runs of REPEAT runtimes each and its CHECKS checks.
cmake_policy(VERSION 3.25)

string(RANDOM LENGTH 8 suffix)
set(directory "${CMAKE_CURRENT_BINARY_DIR}/pass-json-${suffix}")
file(MAKE_DIRECTORY "${directory}")
macro(fail message_text)
  file(REMOVE_RECURSE "${directory}")
  message(FATAL_ERROR "${message_text}")
endmacro()

# Without a display: the window must run on the offscreen platform by itself.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${PROGRAM} ${ARGUMENTS} --json pass.json WORKING_DIRECTORY "${directory}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors TIMEOUT 300)
if(NOT status EQUAL 0)
  fail("${PROGRAM} ${ARGUMENTS} --json pass.json ended with ${status}:\n${errors}")
endif()
execute_process(COMMAND ${PYTHON} ${CHECKER} ${SCHEMA} "${directory}/pass.json" ${RUNS} ${CHECKS} ${REPEAT}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("The document does not hold: ${errors}")
endif()
file(REMOVE_RECURSE "${directory}")

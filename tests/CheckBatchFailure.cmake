# An unattended pass whose result file cannot be written ends by itself:
# PROGRAM -V, headless, in a directory where the result file's place is
# taken by a directory, must end with exit code 1 and say why.
cmake_policy(VERSION 3.25)
string(RANDOM LENGTH 8 suffix)
set(directory "${CMAKE_CURRENT_BINARY_DIR}/batch-failure-${suffix}")
execute_process(COMMAND ${CLI} --describe OUTPUT_VARIABLE description)
string(REGEX MATCH "TargetLabel: ([^\n]*)" ignored "${description}")
file(MAKE_DIRECTORY "${directory}/ArcSin_2.5.1_Validation_${CMAKE_MATCH_1}.txt")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${PROGRAM} -V
                WORKING_DIRECTORY "${directory}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors
                TIMEOUT 120)
file(REMOVE_RECURSE "${directory}")
if(NOT status EQUAL 1 OR NOT errors MATCHES "Cannot replace file \"ArcSin[^\n]*\\. Is a directory")
  message(FATAL_ERROR "A failed batch pass gave ${status}:\n${errors}")
endif()

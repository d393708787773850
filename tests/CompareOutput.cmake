# Runs PROGRAM with ARGUMENTS in a scratch directory (the passes leave their
# result file there) and compares its standard output with EXPECTED. With
# TOLMERIN_UPDATE_EXPECTED_OUTPUT set in the environment, as
# scripts/update-expected-output sets it, it writes EXPECTED afresh instead.
string(RANDOM LENGTH 8 suffix)
set(directory "${CMAKE_CURRENT_BINARY_DIR}/compare-output-${suffix}")
file(MAKE_DIRECTORY "${directory}")
execute_process(COMMAND ${PROGRAM} ${ARGUMENTS} WORKING_DIRECTORY "${directory}" OUTPUT_VARIABLE actual ERROR_QUIET
                RESULT_VARIABLE status)
file(REMOVE_RECURSE "${directory}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} ${ARGUMENTS} ended with ${status}")
endif()
if(DEFINED ENV{TOLMERIN_UPDATE_EXPECTED_OUTPUT})
  file(WRITE ${EXPECTED} "${actual}")
  message("Wrote ${EXPECTED}")
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "Output differs from ${EXPECTED}:\n${actual}")
endif()

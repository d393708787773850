# What the checks of the programs share: a scratch folder of their own in
# the build's test folder, ways to fail, to run PROGRAM there and to read
# what the console program says of itself.
cmake_policy(VERSION 3.25)

get_filename_component(check_name "${CMAKE_SCRIPT_MODE_FILE}" NAME_WE)
string(RANDOM LENGTH 8 suffix)
set(directory "${CMAKE_CURRENT_BINARY_DIR}/${check_name}-${suffix}")
file(MAKE_DIRECTORY "${directory}")

# Ends the check with the message; the scratch folder goes first. A
# function, not a macro: a macro would read the backslashes of a message
# (a program's output, say) a second time.
function(fail message_text)
  file(REMOVE_RECURSE "${directory}")
  message(FATAL_ERROR "${message_text}")
endfunction()

# PROGRAM with the given parameters in the scratch folder, with the settings
# of run_environment (as `cmake -E env` takes them) and for at most
# run_timeout seconds: standard output in `report`, standard error in
# `errors`, the exit code (or why there is none) in `status`.
set(run_environment "")
set(run_timeout 300)
macro(run)
  set(run_parameters "${ARGV}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${run_environment} ${PROGRAM} ${ARGV}
                  WORKING_DIRECTORY "${directory}" OUTPUT_VARIABLE report ERROR_VARIABLE errors
                  RESULT_VARIABLE status TIMEOUT ${run_timeout})
endmacro()

# Fails unless the last run ended with exit code 0.
macro(expect_success)
  if(NOT status EQUAL 0)
    fail("${PROGRAM} ${run_parameters} ended with ${status}:\n${errors}")
  endif()
endmacro()

# The value of a "Name: value" line of the console program's --describe:
# CLI's, or PROGRAM's where PROGRAM is the console. Asked once a check: the
# description measures the clock rate.
function(described field result)
  get_property(description GLOBAL PROPERTY program_description)
  if(NOT description)
    set(console "${PROGRAM}")
    if(DEFINED CLI)
      set(console "${CLI}")
    endif()
    execute_process(COMMAND ${console} --describe OUTPUT_VARIABLE description RESULT_VARIABLE describe_status)
    if(NOT describe_status EQUAL 0)
      fail("${console} --describe ended with ${describe_status}")
    endif()
    set_property(GLOBAL PROPERTY program_description "${description}")
  endif()
  if(NOT "\n${description}" MATCHES "\n${field}: ([^\n]*)")
    fail("--describe has no line \"${field}: \":\n${description}")
  endif()
  set(${result} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# tolmerin-cli --describe allowed on processor 0 alone, as `taskset -c 0`
# allows it. The probe pins a short thread to each processor it counts and
# waits at most 1000 ms for them: the program must describe the system or
# end with the operating-system error, and either way end within seconds.
cmake_policy(VERSION 3.25)
find_program(TASKSET taskset)
if(NOT TASKSET)
  message("Skipped: taskset (util-linux) is not installed")
  return()
endif()
execute_process(COMMAND ${TASKSET} -c 0 ${PROGRAM} --describe OUTPUT_VARIABLE output ERROR_VARIABLE errors
                RESULT_VARIABLE status TIMEOUT 5)
if(status STREQUAL "0")
  if(NOT output MATCHES "\nLogicalProcessors: [1-9][0-9]*\n" OR NOT output MATCHES "\nProcessorDescription: [^\n]+\n")
    message(FATAL_ERROR "An incomplete description:\n${output}")
  endif()
elseif(status STREQUAL "1" AND errors MATCHES "^tolmerin-cli: System Error.  Code: [0-9]+\\.\n[^\n]+\n$")
  # The system refused a pinning: its error, as the tool reports any.
elseif(status STREQUAL "1" AND errors MATCHES "^taskset: ")
  message("Skipped: this system does not let taskset restrict a program: ${errors}")
else()
  message(FATAL_ERROR "taskset -c 0 tolmerin-cli --describe ended with ${status}:\n${errors}")
endif()

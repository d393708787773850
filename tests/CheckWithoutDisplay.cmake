# PROGRAM (the window) on a machine with no display it can open. A batch
# pass runs on Qt's offscreen platform, also when DISPLAY names an X server
# that is not there; without -V or -B the window cannot be shown, so the
# program must say so and end by itself with exit code 1, touching no file;
# an explicit QT_QPA_PLATFORM=offscreen still opens the window, which stays.
cmake_policy(VERSION 3.25)
string(RANDOM LENGTH 8 suffix)
set(directory "${CMAKE_CURRENT_BINARY_DIR}/without-display-${suffix}")
file(MAKE_DIRECTORY "${directory}")
macro(fail message_text)
  file(REMOVE_RECURSE "${directory}")
  message(FATAL_ERROR "${message_text}")
endmacro()

# A display that no X server serves: neither its socket nor its lock exists.
set(number 99)
while(EXISTS "/tmp/.X11-unix/X${number}" OR EXISTS "/tmp/.X${number}-lock")
  math(EXPR number "${number} + 1")
endwhile()
set(dead_display "DISPLAY=:${number}")

# PROGRAM with no display but the environment settings (a ;-list of
# NAME=VALUE) and with the parameters after them, for at most the given
# seconds.
macro(run seconds settings)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XAUTHORITY
                          --unset=QT_QPA_PLATFORM ${settings} ${PROGRAM} ${ARGN}
                  WORKING_DIRECTORY "${directory}" OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status
                  TIMEOUT ${seconds})
endmacro()

# The last run against what it must have done; the pattern is for standard error.
macro(expect case_name expected_status errors_pattern)
  if(NOT status STREQUAL "${expected_status}" OR NOT errors MATCHES "${errors_pattern}")
    fail("${case_name}: ended with ${status}, standard error:\n${errors}")
  endif()
  if(errors MATCHES "Reinstalling|even though it was found")
    fail("${case_name}: Qt's start-up complaint is shown:\n${errors}")
  endif()
endmacro()

run(300 ${dead_display} -V)
expect("-V on a display no server answers" 0
       "\ntolmerin: Qt could not open a display through \"xcb\"; the pass runs on the offscreen platform\n")
file(GLOB written "${directory}/ArcSin_*_Validation_*.txt")
list(LENGTH written written_count)
if(NOT written_count EQUAL 1)
  fail("-V on a display no server answers wrote ${written_count} validation files: ${written}")
endif()
file(READ "${written}" pass_block HEX)
if(NOT pass_block MATCHES "^5b.*0d0a0d0a$")
  fail("-V on a display no server answers left no whole block in ${written}")
endif()

set(no_display "^tolmerin: there is no display to show the window on; -V, -B or --compare run a pass without one\n$")
run(60 "")
expect("No parameter" 1 "${no_display}")
run(60 "" --frobnicate results.txt)
expect("Parameters that are no switch" 1 "${no_display}")
run(60 "" -C)
expect("-C alone" 1 "${no_display}")
run(60 ${dead_display})
expect("A display no server answers" 1
       "\ntolmerin: Qt could not open a display through \"xcb\"; -V, -B or --compare run a pass without one\n$")
run(60 ${dead_display} -C)
expect("-C on a display no server answers" 1 "; -V, -B or --compare run a pass without one\n$")

# Asked for, the offscreen window is there to be driven: it waits for a
# user rather than ending, and is stopped here.
run(5 QT_QPA_PLATFORM=offscreen)
expect("QT_QPA_PLATFORM=offscreen" "Process terminated due to timeout" "")
if(errors MATCHES "tolmerin:")
  fail("QT_QPA_PLATFORM=offscreen: the window was refused:\n${errors}")
endif()

# The runs without a pass left the pass's file as it was, and nothing else.
file(READ "${written}" kept HEX)
file(GLOB left "${directory}/*")
if(NOT kept STREQUAL pass_block OR NOT left STREQUAL written)
  fail("Runs without a pass changed the files: ${left}")
endif()
file(REMOVE_RECURSE "${directory}")

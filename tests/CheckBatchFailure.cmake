# An unattended pass whose result file cannot be written ends by itself:
# PROGRAM -V, headless, in a directory where the result file's place is
# taken by a directory, must end with exit code 1 and say why.
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ResultFileChecks.cmake)
set(run_environment --unset=DISPLAY --unset=WAYLAND_DISPLAY)
set(run_timeout 120)

result_file_name(Validation name version)
file(MAKE_DIRECTORY "${directory}/${name}")
run(-V)
if(NOT status EQUAL 1 OR NOT errors MATCHES "Cannot append to file \"ArcSin[^\n]*\\. Is a directory")
  fail("A failed batch pass gave ${status}:\n${errors}")
endif()
file(REMOVE_RECURSE "${directory}")

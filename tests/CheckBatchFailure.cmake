# An unattended pass whose result file cannot be written ends by itself:
# PROGRAM -V, headless, in a directory where the result file's place is
# taken by a directory, must end with exit code 1 and say why. So must one
# whose JSON document is named as another machine's result file, which
# stays as it was.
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
file(REMOVE_RECURSE "${directory}/${name}")

set(other_machines "ArcSin_2.5.1_Comparison_Dothan.txt")
file(WRITE "${directory}/${other_machines}" "history\n")
run(-V --json ${other_machines})
file(READ "${directory}/${other_machines}" kept)
if(NOT status EQUAL 1 OR NOT errors MATCHES "--json \"${other_machines}\" names a result file" OR
   NOT kept STREQUAL "history\n")
  fail("A JSON document named as another machine's result file gave ${status}, left \"${kept}\":\n${errors}")
endif()
file(REMOVE_RECURSE "${directory}")

# Runs PROGRAM with ARGUMENTS and --json in a scratch directory, then has
# CHECKER validate the document against SCHEMA and count its timed runs, of
# REPEAT runtimes each, and its checks: a PASS ("benchmark" or "validation")
# holds as many of its own as the console program describes, none of the
# other; an "accuracy" pass holds neither; a "comparison" holds neither, and
# a routine for every variant it describes.
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)

# Without a display: the window must run on the offscreen platform by itself.
set(run_environment --unset=DISPLAY --unset=WAYLAND_DISPLAY)
run(${ARGUMENTS} --json pass.json)
expect_success()
set(runs 0)
set(checks 0)
if(PASS STREQUAL "benchmark")
  described(TimedRuns runs)
elseif(PASS STREQUAL "validation")
  described(ValidationChecks checks)
endif()
described(Variants variants)
execute_process(COMMAND ${PYTHON} ${CHECKER} ${SCHEMA} "${directory}/pass.json" ${runs} ${checks} ${REPEAT} ${variants}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  fail("The document does not hold: ${errors}")
endif()
file(REMOVE_RECURSE "${directory}")

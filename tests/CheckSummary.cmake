# --summary over the fixtures' result files, copied into a folder of the
# scratch folder whose name is outside ASCII: a table per precision and the
# choice per processor class that follows from the files, every figure of
# theirs taken, warnings naming the file that is no result file and the one
# cut off, a link planted among them to a private file never followed nor
# quoted in any output, the inputs left byte for byte as they were, an
# output that is an input refused, and the JSON document valid against
# SCHEMA with every figure where it says it came from (CHECKER run by
# PYTHON). On WINDOWS (under Wine) without the link: a Linux link is no link
# to a Windows program there, and Wine makes none.
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)

set(results "Résultats")
file(COPY "${RESULTS}/" DESTINATION "${directory}/${results}")
# Another user's private file, and a link to it under a result file's name.
set(secret "hunter2 opens the vault")
file(WRITE "${directory}/private.txt" "${secret}\n")
file(CHMOD "${directory}/private.txt" PERMISSIONS OWNER_READ OWNER_WRITE)
set(planted_warning "")
if(NOT WINDOWS)
  file(CREATE_LINK "${directory}/private.txt"
       "${directory}/${results}/k8-handmade/ArcSin_2.5.1_Comparison_Planted.txt" SYMBOLIC)
  set(planted_warning "ArcSin_2.5.1_Comparison_Planted.txt: a symbolic link in a folder, not followed")
endif()
file(GLOB_RECURSE inputs "${directory}/${results}/*")
set(before "")
foreach(input IN LISTS inputs)
  file(SHA256 "${input}" hash)
  string(APPEND before "${input} ${hash}\n")
endforeach()

run(--summary ${results} --json summary.json --html summary.html)
expect_success()
file(READ "${directory}/summary.json" json)
file(READ "${directory}/summary.html" html)
foreach(output report errors json html)
  string(FIND "${${output}}" "hunter2" at)
  if(NOT at EQUAL -1)
    fail("The ${output} of the summary quotes the file a planted link leads to:\n${${output}}")
  endif()
endforeach()
if(errors MATCHES "figures that no pass writes")
  fail("A line the tool wrote was refused:\n${errors}")
endif()
foreach(expected
    "\nSingle\n" "\nDouble\n" "\nExtended\n"
    "Choice on Blended_SSE2_AMD_F25_M1 (2.5.1): ArcSin_VAP_IA32_1: faster by 1.01 %, resolved\n"
    "Choice on Dothan (2.5.1): ArcSin_VAP_IA32_1: faster by 2.00 %, resolved\n"
    "Choice on Dothan (2.5.1): ArcSin_QX_IA32_1: faster by 1.00 %, resolved\n"
    "Choice on K8 (2.5.1): ArcSin_RTL_IA32_1: no resolved difference: keep the baseline\n"
    "Choice on Atom (2.5.1): ArcSin_RTL_IA32_1: no comparison, so nothing resolved: keep the baseline\n")
  string(FIND "${report}" "${expected}" at)
  if(at EQUAL -1)
    fail("The summary lacks \"${expected}\":\n${report}")
  endif()
endforeach()
foreach(expected "ArcSin_2.5.1_Accuracy_K8.txt:1: not a result file"
                 "ArcSin_2.5.1_Benchmark_K8.txt:4: the file ends inside the block of line 1: cut off"
                 ${planted_warning})
  string(FIND "${errors}" "${expected}" at)
  if(at EQUAL -1)
    fail("No warning \"${expected}\":\n${errors}")
  endif()
endforeach()

set(checker_options "")
if(WINDOWS)
  set(checker_options --windows)
endif()
execute_process(COMMAND ${PYTHON} ${CHECKER} ${SCHEMA} "${directory}/summary.json" "${directory}" ${checker_options}
                RESULT_VARIABLE json_status ERROR_VARIABLE json_errors)
if(NOT json_status EQUAL 0)
  fail("The summary's document does not hold: ${json_errors}")
endif()

run(--summary ${results} --tsv)
expect_success()
if(NOT report MATCHES "\nDouble\tArcSin_VAP_IA32_1\t[^\n]*0.98985 \\[0.98973, 0.98991\\] faster")
  fail("The TAB-separated summary lacks the comparison's cell:\n${report}")
endif()

# An input, and a result file that is not read.
set(input "${results}/amd-epyc-family25-model1/ArcSin_2.5.1_Comparison_Blended_SSE2_AMD_F25_M1.txt")
foreach(option --json --html)
  foreach(target ${input} ArcSin_2.5.1_Validation_Elsewhere.txt)
    run(--summary ${results} ${option} ${target})
    if(NOT status EQUAL 1 OR NOT errors MATCHES "is named as a result file")
      fail("${option} ${target} ended with ${status}:\n${errors}")
    endif()
  endforeach()
endforeach()

set(after "")
foreach(input IN LISTS inputs)
  file(SHA256 "${input}" hash)
  string(APPEND after "${input} ${hash}\n")
endforeach()
if(NOT before STREQUAL after)
  fail("--summary changed what it read")
endif()

run(--summary ${results}/missing)
if(NOT status EQUAL 1 OR NOT errors MATCHES "${results}/missing")
  fail("A missing path ended with ${status}:\n${errors}")
endif()
file(REMOVE_RECURSE "${directory}")

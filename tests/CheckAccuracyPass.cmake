# Runs PROGRAM --accuracy grid in a fresh directory: a report line in its
# format for every routine and the platform's arcsine on standard output,
# appended under the two header lines to the accuracy result file, all
# ending with CR LF; a set it does not know ends it with exit code 2 and the
# words it takes. Where the build has no accuracy measure (AVAILABLE off),
# --accuracy ends with exit code 1 and says so.
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
set(run_environment LC_ALL=C)

if(NOT AVAILABLE)
  run(--accuracy grid)
  if(NOT status EQUAL 1 OR NOT errors MATCHES "--accuracy is not in this build")
    fail("--accuracy without the measure ended with ${status}:\n${errors}")
  endif()
  file(REMOVE_RECURSE "${directory}")
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/ResultFileChecks.cmake)
result_file_name(Accuracy name version)

run(--accuracy grid)
expect_success()
string(REGEX REPLACE "\n$" "" report "${report}")
string(REPLACE "\n" ";" lines "${report}")
list(LENGTH lines line_count)
# A row for every variant and one for the platform's arcsine, in each of the
# three precisions.
described(Variants variants)
math(EXPR expected_count "3 * (${variants} + 1)")
if(NOT line_count EQUAL expected_count)
  fail("The report has ${line_count} lines, not ${expected_count}:\n${report}")
endif()
set(number "[0-9]+\\.[0-9]")
set(line_format "^[^\t]+\t(Single|Double|Extended)\tMaxUlp : ${number}[0-9][0-9]\tAt : -?0x[0-9a-f.]+p[-+][0-9]+ \\([^)]+\\)\tMeanUlp : ${number}[0-9][0-9][0-9]\tCorrectlyRounded : ${number}[0-9][0-9][0-9]%\tOver1Ulp : [0-9]+\tInputs : [0-9]+$")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "${line_format}")
    fail("A report line out of its format:\n${line}")
  endif()
endforeach()
if(NOT errors MATCHES "Appended to \"${name}\"")
  fail("The program does not name ${name}:\n${errors}")
endif()

file_hex_bytes("${directory}/${name}" file_hex)
hex_bytes("${report}" report_hex)
string(REPLACE " 0a" " 0d 0a" report_hex "${report_hex}")
get_filename_component(program_name "${PROGRAM}" NAME)
hex_bytes("] Running \"${program_name}\" accuracy version ${version} with compiler settings: " running_hex)
hex_bytes("OS: " system_hex)
set(bytes "( [0-9a-f][0-9a-f])+")
if(NOT file_hex MATCHES "^ 5b${bytes}${running_hex}${bytes} 0d 0a${system_hex}${bytes} 0d 0a${report_hex} 0d 0a 0d 0a$")
  fail("${name} is not the two header lines, the report and an empty line, each ending with CR LF")
endif()

run(--accuracy everything)
if(NOT status EQUAL 2 OR NOT errors MATCHES "--accuracy takes grid, random, edges or exhaustive, not \"everything\"")
  fail("--accuracy everything ended with ${status}:\n${errors}")
endif()
file(REMOVE_RECURSE "${directory}")

# Runs PROGRAM --accuracy grid in a fresh directory: the result file's two
# header lines, then four blocks of one line per routine (the figures, the
# errors' buckets, the maxima by 1 - |x|, outside the domain) in their
# formats on standard output, appended alike to the accuracy result file,
# all ending with CR LF, which --json may not replace; a set it does not
# know ends it with exit code 2 and the words it takes. Where the build has no
# accuracy measure (AVAILABLE off), --accuracy ends with exit code 1 and says so.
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
get_filename_component(program_name "${PROGRAM}" NAME)
list(POP_FRONT lines running system)
if(NOT running MATCHES "^\\[.+\\] Running \"${program_name}\" accuracy version ${version} with compiler settings: \"[^\"]+\"\\.$"
   OR NOT system MATCHES "^OS: \".+\"\\. CPU :\".+ / .+\"\\.$")
  fail("The report does not open with the result file's two header lines:\n${running}\n${system}")
endif()

# One line of each kind per routine, the kinds one block after the other.
set(number "[0-9]+\\.[0-9]")
set(hex "-?0x[0-9a-f.]+p[-+][0-9]+")
set(main_format "^[^\t]+\t(Single|Double|Extended)\tMaxUlp : ${number}[0-9][0-9] \\(lower bound\\)\tAt : ${hex} \\([^)]+\\)\tMeanUlp : ${number}[0-9][0-9][0-9]\tCorrectlyRounded : ${number}[0-9][0-9][0-9]%\tOver1Ulp : [0-9]+\tInputs : [0-9]+\tMonotonicity : (no consecutive inputs|[0-9]+ breaks in [0-9]+ steps(, first at ${hex})?)\tSymmetric : (yes|no, [0-9]+ of [0-9]+ inputs, first at ${hex})$")
set(histogram_format "^[^\t]+\t(Single|Double|Extended)\tErrors\t<=0\\.5 : [0-9]+(\t[0-9.]+-[0-9.]+ : [0-9]+)+$")
set(binade_format "^[^\t]+\t(Single|Double|Extended)\tMaxUlp by 1-\\|x\\|(\t(0|2\\^-[0-9]+) : ${number}[0-9][0-9])+$")
set(outside_format "^[^\t]+\t(Single|Double|Extended)\tOutside the domain(\t(${hex}|-?inf|-?nan) : ([A-Z][a-z ]+, masked )?(${hex}|-?inf|-?nan))+$")
list(LENGTH lines line_count)
# A row for every variant and one for the platform's arcsine, in each of the
# three precisions.
described(Variants variants)
math(EXPR rows "3 * (${variants} + 1)")
math(EXPR expected_count "4 * ${rows}")
if(NOT line_count EQUAL expected_count)
  fail("The report has ${line_count} lines, not four blocks of ${rows}:\n${report}")
endif()
set(at 0)
foreach(format IN ITEMS main_format histogram_format binade_format outside_format)
  foreach(row RANGE 1 ${rows})
    list(GET lines ${at} line)
    if(NOT line MATCHES "${${format}}")
      fail("Line ${at} of the report is not of the form ${format}:\n${line}")
    endif()
    math(EXPR at "${at} + 1")
  endforeach()
endforeach()
if(NOT errors MATCHES "Appended to \"${name}\"")
  fail("The program does not name ${name}:\n${errors}")
endif()

# The file holds the same header and lines, each ending with CR LF, and an empty line.
file_hex_bytes("${directory}/${name}" file_hex)
hex_bytes("${report}" report_hex)
string(REPLACE " 0a" " 0d 0a" report_hex "${report_hex}")
if(NOT file_hex STREQUAL "${report_hex} 0d 0a 0d 0a")
  fail("${name} is not the report's header and lines and an empty line, each ending with CR LF")
endif()

# The result file is no target for the JSON document, and stays as it was.
run(--accuracy grid --json ${name})
if(NOT status EQUAL 1 OR NOT errors MATCHES "--json \"${name}\" names a result file of the tool")
  fail("--accuracy grid --json ${name} ended with ${status}:\n${errors}")
endif()
file_hex_bytes("${directory}/${name}" file_hex_after)
if(NOT file_hex_after STREQUAL file_hex)
  fail("${name} changed when it was named as the JSON document")
endif()

run(--accuracy everything)
if(NOT status EQUAL 2 OR NOT errors MATCHES "--accuracy takes grid, random, edges, exhaustive or worst, not \"everything\"")
  fail("--accuracy everything ended with ${status}:\n${errors}")
endif()
file(REMOVE_RECURSE "${directory}")

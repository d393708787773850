# tolmerin-cli with parameters the user might mistype or the shell might
# hand over. Each run must end by itself with exit code 2, the parameter or
# the option named and the usage on standard error (a parameter it does not
# know, an option it cannot take) or 1 and its message (a file it cannot
# read), never by a signal or a sanitizer's report, and none may leave a
# result file, even beside -V.
include(${CMAKE_CURRENT_LIST_DIR}/ProgramChecks.cmake)
set(run_environment LC_ALL=C.UTF-8)
set(run_timeout 60)

# The last run against what it must have done; the pattern is for standard
# error. A function, not a macro: a macro would read the pattern's
# backslashes a second time.
function(expect case_name expected_status errors_pattern)
  if(NOT status STREQUAL "${expected_status}" OR NOT errors MATCHES "${errors_pattern}")
    fail("${case_name}: ended with ${status}, standard error:\n${errors}")
  endif()
endfunction()
set(usage "\nUsage: tolmerin-cli ")

string(REPEAT "V" 100000 long)
string(REPEAT "b" 99999 long_after_dash)
string(ASCII 255 254 128 not_utf8)
string(ASCII 201 latin1_capital_e_acute)
string(ASCII 27 escape)

# An empty parameter is one, and no list carries it: given by itself.
execute_process(COMMAND ${PROGRAM} "" -V WORKING_DIRECTORY "${directory}" OUTPUT_QUIET ERROR_VARIABLE errors
                RESULT_VARIABLE status TIMEOUT 60)
expect("An empty parameter" 2 "^tolmerin-cli: unknown parameter \"\"${usage}")
run(- -V)
expect("-" 2 "^tolmerin-cli: unknown parameter \"-\"${usage}")
run(/ -V)
expect("/" 2 "^tolmerin-cli: unknown parameter \"/\"${usage}")
run(--frobnicate /? -X -vb --HELP --describe=yes -V)
expect("Unknown parameters" 2 "^tolmerin-cli: unknown parameter \"--frobnicate\"${usage}")
run(-V --jsn a.json)
expect("A mistyped option" 2 "^tolmerin-cli: unknown parameter \"--jsn\"${usage}")
run(-V --json=a.json)
expect("An option with its value after =" 2 "^tolmerin-cli: unknown parameter \"--json=a.json\"${usage}")
run(${long})
expect("A parameter of 100000 characters" 2 "^tolmerin-cli: unknown parameter \"V+\"${usage}")
run(-${long_after_dash})
expect("A dash and 99999 characters" 2 "^tolmerin-cli: unknown parameter \"-b+\"${usage}")
run(-É /${latin1_capital_e_acute} ${not_utf8})
expect("Non-ASCII parameters" 2 "^tolmerin-cli: unknown parameter \"-É\"${usage}")
run(/${latin1_capital_e_acute})
expect("A parameter that is not UTF-8" 2 "^tolmerin-cli: unknown parameter \"/\\\\xc9\"${usage}")
run(-${escape}[K)
expect("A terminal control in a parameter" 2 "^tolmerin-cli: unknown parameter \"-\\\\x1b\\[K\"${usage}")

run(--cpuid-dump)
expect("--cpuid-dump without its file" 2 "^tolmerin-cli: --cpuid-dump needs a file name${usage}")
run(--cpuid-dump table.cpuid)
expect("--cpuid-dump without --describe" 2 "^tolmerin-cli: --cpuid-dump is for --describe${usage}")
run(-V --json)
expect("--json without its file" 2 "^tolmerin-cli: --json needs a file name${usage}")
execute_process(COMMAND ${PROGRAM} -V --json "" WORKING_DIRECTORY "${directory}" OUTPUT_QUIET ERROR_VARIABLE errors
                RESULT_VARIABLE status TIMEOUT 60)
expect("An empty --json file name" 2 "^tolmerin-cli: --json needs a file name, not an empty one${usage}")
# Far more memory than any machine has: refused before anything is timed.
run(--compare --chunk 1 --passes 4000000000)
expect("--compare of 2000000000 rounds" 2
       "^tolmerin-cli: --passes and --chunk would need about [0-9]+ MiB of memory, more than the [0-9]+ MiB this machine has${usage}")
run(-V --repeat 0)
expect("--repeat out of range" 2 "^tolmerin-cli: --repeat takes a whole number from 1 to 1000, not \"0\"${usage}")
execute_process(COMMAND ${PROGRAM} --describe --cpuid-dump "" WORKING_DIRECTORY "${directory}" OUTPUT_QUIET
                ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 60)
expect("An empty --cpuid-dump file name" 1 "^tolmerin-cli: Cannot open file \"\". No such file or directory\n$")
run(--describe --cpuid-dump ${long})
expect("A --cpuid-dump file name of 100000 characters" 1 "^tolmerin-cli: Cannot open file \"V+\". File name too long\n$")

file(GLOB left "${directory}/*")
if(left)
  fail("Runs without a pass left files behind: ${left}")
endif()
file(REMOVE_RECURSE "${directory}")

# tolmerin-cli --describe on recorded processors: one block per dump, each
# ending with the sizes of the passes, the table's strings with control
# characters escaped, and a malformed dump ends with its file and line named
# and exit code 1.
set(dumps ${SOURCE_DIR}/cpuid)
execute_process(COMMAND ${PROGRAM} --describe --cpuid-dump ${dumps}/athlon-64-x2.cpuid
                        --cpuid-dump ${dumps}/pentium-iii-coppermine.cpuid
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "--describe ended with ${status}: ${errors}")
endif()
# The same in every block: what the tool holds, not what the processor is.
set(pass_sizes "Variants: [1-9][0-9]*\nTimedRuns: [1-9][0-9]*\nValidationChecks: [1-9][0-9]*\n")
set(expected
    "File: ${dumps}/athlon-64-x2.cpuid\nVendorString: AuthenticAMD\nVendorIndex: 1 \\(AMD\\)\nCpuidSignature: 0x00020FB1\n"
    "ProcessorTarget: 10 \\(AMD_64X2\\)\nTargetLabel: AMD_64X2\n"
    "LogicalProcessors: 2\nThreadsPerCore: 1\nCoresPerPackage: 2\n"
    "ProcessorDescription: AMD Athlon\\(tm\\) 64 X2 Dual Core Processor 3800\\+ \\(AuthenticAMD, type 0, family 00F, model 2B, stepping 1\\), [0-9]+[.,][0-9] MHz, 2 CPU cores, 1 physical CPUs\n"
    "CompilerTag: [^ \n]+\n${pass_sizes}\nFile: ${dumps}/pentium-iii-coppermine.cpuid\n"
    "ProcessorTarget: 3 \\(Blended_SSE\\)\nTargetLabel: Blended_SSE_Intel_F6_M8\n"
    "ProcessorName: Intel Pentium III \\[Coppermine\\]\n"
    "ProcessorDescription: Intel Pentium III \\[Coppermine\\] \\(GenuineIntel, type 0, family 6, model 8, stepping A\\), [0-9]+[.,][0-9] MHz\n"
    "ProgramVersionText: 2.5.1\nCompilerTag: [^ \n]+\n${pass_sizes}\n$")
set(at 0)
foreach(piece IN LISTS expected)
  string(SUBSTRING "${output}" ${at} -1 rest)
  string(REGEX MATCH "${piece}" found "${rest}")
  if(found STREQUAL "")
    message(FATAL_ERROR "Missing, in this order: ${piece}\nin:\n${output}")
  endif()
  string(FIND "${rest}" "${found}" offset)
  string(LENGTH "${found}" length)
  math(EXPR at "${at} + ${offset} + ${length}")
endforeach()

# Terminal sequences in a table's vendor and brand strings are shown
# escaped; a well-formed UTF-8 character is kept.
execute_process(COMMAND ${PROGRAM} --describe --cpuid-dump ${dumps}/control-bytes.cpuid
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
string(ASCII 27 escape)
string(ASCII 7 bell)
string(ASCII 127 delete)
string(ASCII 155 control_sequence_introducer)
foreach(shown IN ITEMS "\nVendorString: \\x1b[31mIntel\\x07!\n"
                       "\nProcessorDescription: Fast\\x1b]0;owned\\x07 CPU\\x7f \\x9b2J é (\\x1b[31mIntel\\x07!, type 0,")
  string(FIND "${output}" "${shown}" at)
  if(NOT status EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "Missing, escaped: ${shown}\nin:\n${output}${errors}")
  endif()
endforeach()
foreach(raw IN ITEMS "${escape}" "${bell}" "${delete}" "${control_sequence_introducer}")
  string(FIND "${output}" "${raw}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "A control character reached the output:\n${output}")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --describe --cpuid-dump ${dumps}/malformed.cpuid
                OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 1 OR NOT errors MATCHES "malformed.cpuid:3: not a CPUID line")
  message(FATAL_ERROR "A malformed dump gave ${status}: ${errors}")
endif()

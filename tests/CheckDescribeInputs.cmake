# tolmerin-cli --describe --cpuid-dump on what is not a table's regular
# file. A device, a FIFO that no writer opens and a file past the size limit
# end with exit code 1 and a message naming the file and the reason, within
# a small address space; standard input in a pipe and a FIFO with a writer
# are read as streams and described as the file is.
cmake_policy(VERSION 3.25)
string(RANDOM LENGTH 8 suffix)
set(directory "${CMAKE_CURRENT_BINARY_DIR}/describe-inputs-${suffix}")
file(MAKE_DIRECTORY "${directory}")
macro(fail message_text)
  file(REMOVE_RECURSE "${directory}")
  message(FATAL_ERROR "${message_text}")
endmacro()

if(SANITIZED)
  # The sanitizers reserve terabytes of address space up front.
  set(limited)
else()
  # 512 MiB: room for the program and its libraries; reading without end
  # would fill it within a second or two.
  set(limited prlimit --as=536870912)
endif()

macro(expect_refused path message_text)
  execute_process(COMMAND ${limited} ${PROGRAM} --describe --cpuid-dump "${path}" OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 10)
  if(NOT status STREQUAL "1" OR NOT errors STREQUAL "tolmerin-cli: ${message_text}\n" OR NOT output STREQUAL "")
    fail("--cpuid-dump ${path} ended with ${status}, standard error:\n${errors}")
  endif()
endmacro()

set(no_writer "${directory}/no-writer.fifo")
set(large "${directory}/large.cpuid")
set(fed "${directory}/fed.fifo")
execute_process(COMMAND mkfifo "${no_writer}" "${fed}" RESULT_VARIABLE made_fifos)
# Sparse: one byte past the limit, without a byte written.
execute_process(COMMAND truncate -s 67108865 "${large}" RESULT_VARIABLE made_large)
if(NOT made_fifos EQUAL 0 OR NOT made_large EQUAL 0)
  fail("Cannot make the FIFOs and the large file in ${directory}")
endif()

expect_refused(/dev/zero "Cannot read file \"/dev/zero\". Is not a regular file")
expect_refused("${no_writer}" "Cannot read file \"${no_writer}\". Has no writer")
expect_refused("${large}" "Cannot read file \"${large}\". Is larger than the limit of 67108864 bytes")

# The writer waits at the FIFO while the file is described, then feeds
# standard input.
set(table "${SOURCE_DIR}/cpuid/athlon-64-x2.cpuid")
execute_process(COMMAND sh -c "cat \"$0\" > \"$1\" && cat \"$0\"" "${table}" "${fed}"
                COMMAND ${PROGRAM} --describe --cpuid-dump "${table}" --cpuid-dump "${fed}" --cpuid-dump /dev/stdin
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULTS_VARIABLE statuses TIMEOUT 60)
if(NOT statuses STREQUAL "0;0")
  fail("Describing a file, a FIFO and standard input ended with ${statuses}: ${errors}")
endif()
string(FIND "${output}" "\n\n" end)
math(EXPR length "${end} + 2")
string(SUBSTRING "${output}" 0 ${length} first)
string(REPLACE "File: ${table}\n" "" block "${first}")
if(NOT block MATCHES "^VendorString: AuthenticAMD\n")
  fail("The file's description:\n${first}")
endif()
if(NOT output STREQUAL "File: ${table}\n${block}File: ${fed}\n${block}File: /dev/stdin\n${block}")
  fail("The streams are not described as the file is:\n${output}")
endif()
file(REMOVE_RECURSE "${directory}")

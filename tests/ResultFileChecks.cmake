# CMake's text reading drops CR, so the result-file checks compare bytes as
# hex digits, each byte as a blank and two digits: " 0d 0a" is CR LF.
function(hex_bytes text result)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" " \\1" hex "${hex}")
  set(${result} "${hex}" PARENT_SCOPE)
endfunction()

# A file's bytes in the same form.
function(file_hex_bytes path result)
  file(READ "${path}" hex HEX)
  string(REGEX REPLACE "(..)" " \\1" hex "${hex}")
  set(${result} "${hex}" PARENT_SCOPE)
endfunction()

# The name of the program's result file of the given kind, and the version
# in it, from what the console program says of itself (ProgramChecks.cmake).
function(result_file_name kind name_result version_result)
  described(ProgramVersionText version)
  described(TargetLabel label)
  set(${name_result} "ArcSin_${version}_${kind}_${label}.txt" PARENT_SCOPE)
  set(${version_result} "${version}" PARENT_SCOPE)
endfunction()

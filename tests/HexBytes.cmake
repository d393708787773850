# CMake's text reading drops CR, so the result-file checks compare bytes as
# hex digits, each byte as a blank and two digits: " 0d 0a" is CR LF.
function(hex_bytes text result)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" " \\1" hex "${hex}")
  set(${result} "${hex}" PARENT_SCOPE)
endfunction()

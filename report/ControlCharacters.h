#pragma once

#include <string>
#include <string_view>

// Text from outside the tool (a recorded CPUID table above all) as it may
// go to a terminal: what a terminal would act on instead of showing becomes
// \xHH, byte by byte. That is the control characters (bytes below 0x20,
// 0x7F, and U+0080 to U+009F as UTF-8 encodes them) and every byte that is
// not part of a well-formed UTF-8 character. All else is kept as it is.
std::string EscapeControlCharacters(std::string_view text);

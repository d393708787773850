#include "ControlCharacters.h"

#include <cstddef>

namespace {

// The well-formed UTF-8 characters of more than one byte, by the range of
// their first and second bytes; any later bytes are 0x80 to 0xBF. C2 80 to
// C2 9F, the C1 control characters, are left out.
struct Utf8Form {
  unsigned char FirstLow, FirstHigh, SecondLow, SecondHigh;
  std::size_t Length;
};

constexpr Utf8Form Utf8Forms[] = {
    {0xC2, 0xC2, 0xA0, 0xBF, 2}, {0xC3, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3},
    {0xE1, 0xEC, 0x80, 0xBF, 3}, {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3},
    {0xF0, 0xF0, 0x90, 0xBF, 4}, {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

constexpr unsigned char ContinuationLow = 0x80, ContinuationHigh = 0xBF;

bool InRange(unsigned char byte, unsigned char low, unsigned char high) { return low <= byte && byte <= high; }

// How many bytes of the shown character text starts with; 0 when its first
// byte is to be escaped.
std::size_t ShownCharacterLength(std::string_view text) {
  const auto byte = [text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  if (InRange(byte(0), 0x20, 0x7E)) return 1;
  for (const Utf8Form& form : Utf8Forms) {
    if (!InRange(byte(0), form.FirstLow, form.FirstHigh)) continue;
    if (text.size() < form.Length || !InRange(byte(1), form.SecondLow, form.SecondHigh)) return 0;
    for (std::size_t at = 2; at < form.Length; ++at)
      if (!InRange(byte(at), ContinuationLow, ContinuationHigh)) return 0;
    return form.Length;
  }
  return 0;
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    if (const std::size_t length = ShownCharacterLength(text); length > 0) {
      shown.append(text.substr(0, length));
      text.remove_prefix(length);
      continue;
    }
    const auto byte = static_cast<unsigned char>(text.front());
    shown += "\\x";
    shown += Digits[byte >> 4];
    shown += Digits[byte & 0xF];
    text.remove_prefix(1);
  }
  return shown;
}

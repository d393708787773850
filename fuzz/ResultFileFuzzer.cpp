// Any bytes as a result file that a pass appends to. The split must keep
// every byte but the line breaks, in order; the append must write the
// earlier content back as lines with the new block after them, or, when the
// write fails, raise the error and leave the file byte for byte as it was.
// The size limit is small here, so that inputs reach it: a file past it
// must be refused, and left as it was.
// The header's texts are fixed, so that nothing of this machine is measured.

#include "Files.h"
#include "ResultFiles.h"
#include "ScratchFolder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const ResultHeaderSource FixedSource{[] { return std::string("31/12/24"); }, [] { return std::string("23:59:58"); },
                                     [] {
                                       return ResultHeaderTexts{"tolmerin-cli", "2.5.1", "R- Q- O+",
                                                                "Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64",
                                                                "Fuzzed processor, 1995 MHz", "Intel MMX SSE SSE2"};
                                     }};
constexpr std::size_t SizeLimit = 2048;
const Lines PaneLines{"ArcSin_RTL_IA32_1\tSingle\tPassed\tMaxError : 5.930E-0008", ""};

const Lines BlockLines{
    "[31/12/24 23:59:58] Running \"tolmerin-cli\" validation version 2.5.1 with compiler settings: \"R- Q- O+\".",
    "OS: \"Debian GNU/Linux 12 (bookworm) (Linux.6.1.0) x86_64\". CPU :\"Fuzzed processor, 1995 MHz / Intel MMX SSE "
    "SSE2\".",
    PaneLines[0], PaneLines[1], ""};

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "Broken: %s\n", what);
  std::abort();
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string kept;
  for (char byte : text)
    if (byte != '\r' && byte != '\n') kept += byte;
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const Lines lines = SplitResultFileLines(text);
  std::string joined;
  for (const std::string& line : lines) {
    Require(line.find_first_of("\r\n") == std::string::npos, "a line holds a line break");
    joined += line;
  }
  Require(joined == WithoutLineBreaks(text), "the lines lost, added or moved bytes");
  Require(SplitResultFileLines(JoinResultFileLines(lines)) == lines, "the written lines read back differently");

  const std::string file = ScratchFolder() + "/ArcSin_2.5.1_Validation_Fuzzed.txt";
  ReplaceFileContents(file, text);
  Lines buffer{"what the window held before"};
  try {
    AppendToResultFile(file, ResultHeader::Validation, PaneLines, buffer, FixedSource, SizeLimit);
  } catch (const FileError&) {
    Require(ReadFileText(file, text.size()) == text, "a failed append changed the file");
    return 0;
  }
  Require(text.size() <= SizeLimit, "a file past the size limit was read");
  Lines expected = lines;
  expected.insert(expected.end(), BlockLines.begin(), BlockLines.end());
  Require(buffer == expected, "the lines kept are not the earlier lines and the block");
  const std::string written = JoinResultFileLines(expected);
  Require(ReadFileText(file, written.size()) == written, "the file is not the earlier lines and the block");
  return 0;
}

// Any bytes as a result file that a pass appends to. The append must leave
// the earlier bytes as they were, a byte-for-byte prefix of the file, with
// the new block after them, on a line of its own; or, when the write fails,
// raise the error and leave the file byte for byte as it was.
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

bool EndsWithLineBreak(std::string_view text) { return text.empty() || text.back() == '\r' || text.back() == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = ScratchFolder() + "/ArcSin_2.5.1_Validation_Fuzzed.txt";
  ReplaceFileContents(file, text);
  try {
    AppendResultBlock(file, ResultBlockHeader(ResultHeader::Validation, FixedSource), PaneLines);
  } catch (const FileError&) {
    Require(ReadFileText(file, text.size()) == text, "a failed append changed the file");
    return 0;
  }
  const std::string written =
      text + (EndsWithLineBreak(text) ? "" : "\r\n") + JoinResultFileLines(BlockLines);
  Require(ReadFileText(file, written.size()) == written, "the file is not the earlier bytes and the block");
  return 0;
}

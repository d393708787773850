// Any bytes as a table recorded with `cpuid -r`, read from a file and, when
// the reader takes them, through all that --describe --cpuid-dump does with
// them. The size limit is small here, so that inputs reach it: a file past
// it must be refused naming the file, and none within it refused for its
// size. A table the reader refuses must raise its error naming the file; a
// description may end with an error, as the tool then ends with its message.
// Nothing of it that reaches the terminal, messages included, may hold a raw
// control character other than a line break. Anything else (another
// exception, a signal, a sanitizer report, a hang) is a fault the fuzzer
// reports.

#include "CpuidSource.h"
#include "Files.h"
#include "KestranoCPUID.h"
#include "ScratchFolder.h"
#include "SystemDescription.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t SizeLimit = 4096;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// Whether the text holds, other than its line breaks, a C0 control
// character, DEL or a C1 control character as UTF-8 decodes it, or bytes
// that do not decode; decoded by the C library, not the tool.
bool HoldsRawControlCharacter(std::string_view text) {
  std::mbstate_t state{};
  while (!text.empty()) {
    wchar_t character;
    const std::size_t length = std::mbrtowc(&character, text.data(), text.size(), &state);
    if (length == 0 || length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) return true;
    const auto code = static_cast<std::uint32_t>(character);
    if ((code < 0x20 && code != '\n') || (0x7F <= code && code <= 0x9F)) return true;
    text.remove_prefix(length);
  }
  return false;
}

void RequireShownAsText(std::string_view shown, const char* what) {
  if (HoldsRawControlCharacter(shown)) Fail(what, shown);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) Fail("No UTF-8 locale", "C.UTF-8");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = ScratchFolder() + "/input.cpuid";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  std::shared_ptr<const RecordedCpuidSource> table;
  try {
    table = std::make_shared<const RecordedCpuidSource>(ReadRecordedCpuidFile(file, SizeLimit));
  } catch (const FileError& error) {
    if (text.size() <= SizeLimit) Fail("A file within the size limit refused", error.what());
    if (error.what() != "Cannot read file \"" + file + "\". Is larger than the limit of " + std::to_string(SizeLimit) +
                            " bytes")
      Fail("A refusal past the size limit that does not name the file", error.what());
    return 0;
  } catch (const std::runtime_error& error) {
    const std::string_view message = error.what();
    if (!message.starts_with(file + ":")) Fail("A refusal that does not name the file", message);
    RequireShownAsText(message, "A refusal that shows a raw control character");
    return 0;
  }
  if (text.size() > SizeLimit) Fail("A file past the size limit read", std::to_string(text.size()));
  UseCpuidSource(table);
  std::ostringstream description;
  try {
    IdentifyProcessor();
    DescribeSystem(description);
  } catch (const std::exception& error) {
    // The tool's own end: "tolmerin-cli: <message>", exit code 1.
    RequireShownAsText(error.what(), "An error that shows a raw control character");
  }
  RequireShownAsText(description.str(), "A description that shows a raw control character");
  return 0;
}

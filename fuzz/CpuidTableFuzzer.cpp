// Any bytes as a table recorded with `cpuid -r`, through the reader and,
// when it takes them, through all that --describe --cpuid-dump does with
// them. A table the reader refuses must raise its error naming the file; a
// description may end with an error, as the tool then ends with its message.
// Anything else (another exception, a signal, a sanitizer report, a hang)
// is a fault the fuzzer reports.

#include "CpuidSource.h"
#include "KestranoCPUID.h"
#include "SystemDescription.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view SourceName = "input.cpuid";

[[noreturn]] void Fail(const char* what, const char* message) {
  std::fprintf(stderr, "%s: %s\n", what, message);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<const RecordedCpuidSource> table;
  try {
    table = std::make_shared<const RecordedCpuidSource>(ParseRecordedCpuid(text, std::string(SourceName)));
  } catch (const std::runtime_error& error) {
    const std::string_view message = error.what();
    if (!message.starts_with(SourceName) || message.size() <= SourceName.size() || message[SourceName.size()] != ':')
      Fail("A refusal that does not name the file", error.what());
    return 0;
  }
  UseCpuidSource(table);
  try {
    IdentifyProcessor();
    std::ostringstream description;
    DescribeSystem(description);
  } catch (const std::exception&) {
    // The tool's own end: "tolmerin-cli: <message>", exit code 1.
  }
  return 0;
}

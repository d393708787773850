/*
 * Answers CPUID queries either from the processor itself or from a recorded table, behind one
 * interface. A process-wide slot holds the source in use, at first the processor, and QueryCpuid
 * asks whatever stands there. A recording is parsed line by line into one map of answers per
 * processor, and any malformed line ends the parse with an error that names the source and line.
 * To run work on each processor, the real source pins threads, while the recorded one switches
 * which map answers.
 */
#include "CpuidSource.h"

#include "ControlCharacters.h"
#include "Files.h"
#include "ProcessorThreads.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

// Each thread may run no longer than this, all together.
constexpr std::chrono::milliseconds PinnedRunTimeout{1000};

// A local static is made at the first call, so the slot is ready even for code that runs during
// static initialisation.
std::shared_ptr<const CpuidSource>& ActiveSourceSlot() {
  static std::shared_ptr<const CpuidSource> source = std::make_shared<ProcessorCpuidSource>();
  return source;
}

// Reads a line from left to right by shortening a view of it; the line's text must outlive the
// reader. A failed number may leave its "0x" consumed, so the callers then give up the whole line.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : rest_(line) {}

  // Takes nothing on a mismatch, so another form can be tried at the same place.
  bool Take(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  void SkipBlanks() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
  }
  // "0x" and one to eight hexadecimal digits.
  bool TakeHex(std::uint32_t& value) {
    if (!Take("0x")) return false;
    // from_chars accepts no "0x" itself, hence the Take before it. A value beyond 32 bits, such as
    // 0x100000000, sets ec and is refused.
    const auto parsed = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value, 16);
    if (parsed.ec != std::errc{} || parsed.ptr == rest_.data()) return false;
    rest_.remove_prefix(static_cast<std::size_t>(parsed.ptr - rest_.data()));
    return true;
  }
  bool TakeDecimal(std::uint32_t& value) {
    const auto parsed = std::from_chars(rest_.data(), rest_.data() + rest_.size(), value, 10);
    if (parsed.ec != std::errc{} || parsed.ptr == rest_.data()) return false;
    rest_.remove_prefix(static_cast<std::size_t>(parsed.ptr - rest_.data()));
    return true;
  }
  bool AtEnd() {
    SkipBlanks();
    return rest_.empty();
  }

 private:
  std::string_view rest_;
};

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// "CPU 3:" sets number to 3 and numbered to true; "CPU:" sets numbered to false and leaves number
// alone.
bool ParseProcessorHeader(std::string_view line, std::uint32_t& number, bool& numbered) {
  LineReader reader(line);
  reader.SkipBlanks();
  if (!reader.Take("CPU")) return false;
  numbered = false;
  if (reader.Take(" ")) {
    if (!reader.TakeDecimal(number)) return false;
    numbered = true;
  }
  return reader.Take(":") && reader.AtEnd();
}

// Accepts a line such as "0x1 0x0: eax=0x1 ebx=0x2 ecx=0x3 edx=0x4", with the registers in just
// this order. On false the outputs may be partly written and must not be used.
bool ParseAnswerLine(std::string_view line, std::uint32_t& leaf, std::uint32_t& subLeaf, CpuidRegisters& answer) {
  LineReader reader(line);
  reader.SkipBlanks();
  if (!reader.TakeHex(leaf)) return false;
  reader.SkipBlanks();
  if (!reader.TakeHex(subLeaf) || !reader.Take(":")) return false;
  std::uint32_t* registers[] = {&answer.Eax, &answer.Ebx, &answer.Ecx, &answer.Edx};
  const char* names[] = {"eax=", "ebx=", "ecx=", "edx="};
  for (int i = 0; i < 4; ++i) {
    reader.SkipBlanks();
    if (!reader.Take(names[i]) || !reader.TakeHex(*registers[i])) return false;
  }
  return reader.AtEnd();
}

// The most of a line an error quotes: a whole CPUID line and more.
constexpr std::size_t QuotedLineLength = 100;

// The line in quotes, escaped; a long one only in part.
std::string QuotedLine(std::string_view line) {
  // The cut comes before the escaping, so the limit counts bytes of the line, not of the quote: a
  // line of 130 bytes shows 100 and "and 30 bytes more". A UTF-8 character split by the cut
  // appears as escaped bytes.
  std::string quoted = '"' + EscapeControlCharacters(line.substr(0, QuotedLineLength)) + '"';
  if (line.size() > QuotedLineLength)
    quoted += " and " + std::to_string(line.size() - QuotedLineLength) + " bytes more";
  return quoted;
}

[[noreturn]] void RaiseMalformed(const std::string& sourceName, int lineNumber, const std::string& why) {
  throw std::runtime_error(sourceName + ":" + std::to_string(lineNumber) + ": " + why);
}

}  // namespace

bool ProcessorCpuidSource::HasCpuid() const { return EflagsIdBitToggles(); }

CpuidRegisters ProcessorCpuidSource::Query(std::uint32_t leaf, std::uint32_t subLeaf) const {
  return ExecuteCpuid(leaf, subLeaf);
}

std::uint32_t ProcessorCpuidSource::LogicalProcessorCount() const { return OnlineProcessorCount(); }

std::vector<std::uint32_t> ProcessorCpuidSource::RunOnEachLogicalProcessor(std::uint32_t count,
                                                                           std::uint32_t (*work)()) const {
  // When count is smaller than the number of online processors, the resize cuts the list to the
  // first count ids.
  std::vector<int> processors = OnlineProcessorIds();
  // A processor beyond the online ones gets an id no system has, so that its
  // pinning is refused like any other.
  processors.resize(count, -1);
  return RunPinnedOnEachProcessor(processors, work, PinnedRunTimeout);
}

// Query indexes the processors without a check, so an empty table is refused here.
RecordedCpuidSource::RecordedCpuidSource(std::vector<Answers> processors) : processors_(std::move(processors)) {
  if (processors_.empty()) throw std::invalid_argument("a CPUID table needs at least one processor");
}

CpuidRegisters RecordedCpuidSource::Query(std::uint32_t leaf, std::uint32_t subLeaf) const {
  const Answers& answers = processors_[answering_];
  const auto found = answers.find({leaf, subLeaf});
  // A leaf the recording lacks is no error; it gets value-initialised registers.
  return found == answers.end() ? CpuidRegisters{} : found->second;
}

std::uint32_t RecordedCpuidSource::LogicalProcessorCount() const {
  return static_cast<std::uint32_t>(processors_.size());
}

// Runs the work in the calling thread, one processor after another, with nothing pinned. work
// takes no argument, so answering_ tells Query whose table to use; this reaches work only if its
// queries go to this object, as those through QueryCpuid do while it is the active source.
std::vector<std::uint32_t> RecordedCpuidSource::RunOnEachLogicalProcessor(std::uint32_t count,
                                                                          std::uint32_t (*work)()) const {
  if (count > processors_.size())
    throw std::out_of_range("the CPUID table holds " + std::to_string(processors_.size()) + " processors, not " +
                            std::to_string(count));
  std::vector<std::uint32_t> slots;
  for (answering_ = 0; answering_ < count; ++answering_) slots.push_back(work());
  // Queries outside such a run are answered by the first processor.
  answering_ = 0;
  return slots;
}

// A header line opens a new processor, and the answer lines after it go to the processor opened
// last.
RecordedCpuidSource ParseRecordedCpuid(const std::string& text, const std::string& sourceName) {
  std::vector<RecordedCpuidSource::Answers> processors;
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  bool singleTable = false;
  while (std::getline(lines, line)) {
    ++lineNumber;
    // getline removes only the line feed, so a file with CRLF line ends still carries the carriage
    // return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (IsBlank(line)) continue;
    std::uint32_t number = 0;
    bool numbered = false;
    // A header that does not parse, such as "CPU x:", falls through to the answer parser and is
    // reported as not a CPUID line.
    if (ParseProcessorHeader(line, number, numbered)) {
      // After "CPU:" no further header may follow, and "CPU:" may not follow a numbered one.
      if (singleTable || (!numbered && !processors.empty()))
        RaiseMalformed(sourceName, lineNumber, "\"CPU:\" stands for the only processor of a table");
      // A processor's number is its index in the vector, so numbers must run from 0 without gaps:
      // after CPU 0 and CPU 1 only CPU 2 fits.
      if (numbered && number != processors.size())
        RaiseMalformed(sourceName, lineNumber,
                       "processor " + std::to_string(number) + " where " + std::to_string(processors.size()) +
                           " was expected");
      singleTable = !numbered;
      processors.emplace_back();
      continue;
    }
    std::uint32_t leaf, subLeaf;
    CpuidRegisters answer;
    if (!ParseAnswerLine(line, leaf, subLeaf, answer))
      RaiseMalformed(sourceName, lineNumber, "not a CPUID line: " + QuotedLine(line));
    if (processors.empty()) RaiseMalformed(sourceName, lineNumber, "CPUID line before the first \"CPU\" line");
    // emplace keeps the earlier entry and reports false, so a repeated key is an error rather than
    // silently ignored.
    if (!processors.back().emplace(std::pair{leaf, subLeaf}, answer).second)
      RaiseMalformed(sourceName, lineNumber, "leaf and sub-leaf given twice");
  }
  // Reached without a processor only when the text is empty or all blank.
  if (processors.empty()) throw std::runtime_error(sourceName + ": no CPUID table in it");
  return RecordedCpuidSource(std::move(processors));
}

RecordedCpuidSource ReadRecordedCpuidFile(const std::string& fileName, std::size_t limit) {
  return ParseRecordedCpuid(ReadFileOrStreamText(fileName, limit), fileName);
}

// The slot may hold the only share of the source, so the reference must not be kept across a call
// of UseCpuidSource.
const CpuidSource& ActiveCpuidSource() { return *ActiveSourceSlot(); }

// source must not be null, as ActiveCpuidSource dereferences the slot unchecked.
void UseCpuidSource(std::shared_ptr<const CpuidSource> source) { ActiveSourceSlot() = std::move(source); }

// Asks for sub-leaf 0; other sub-leaves need Query on the active source.
CpuidRegisters QueryCpuid(std::uint32_t leaf) { return ActiveCpuidSource().Query(leaf, 0); }

/*
 * Names the result files, makes the header lines of their blocks and writes the blocks out. Names
 * and header lines come from printf formats that one helper fills, and the kind of pass picks the
 * format. The Machine functions read this machine's texts, while the functions they feed take
 * texts as arguments and so work for any machine. A block is put together in memory, header first,
 * and handed over as a single text.
 */
#include "ResultFiles.h"

#include "BuildTexts.h"
#include "ComparisonStatistics.h"
#include "ControlCharacters.h"
#include "ExecutableFile.h"
#include "Files.h"
#include "KestranoCPUID.h"
#include "PassTable.h"
#include "ProcessorDescription.h"
#include "TargetLabel.h"
#include "Utf8Path.h"

#include <cctype>
#include <cstdio>

// The clause must not be empty, as its first character is read and replaced. The cast to unsigned
// char is needed because toupper is undefined for negative values.
std::string HeaderSentence(std::string clause) {
  clause.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(clause.front())));
  return " " + clause + ".";
}

namespace {

// The comparison's block says what its verdicts rest on, in a sentence of
// its own after the running line.
std::string ComparisonNote() { return HeaderSentence(ComparisonRuleText()); }

constexpr std::string_view LineEnd = "\r\n";

// The format filled with the texts, each in place of one %s.
template <typename... Texts>
std::string Formatted(const char* format, const Texts&... texts) {
  // The first call only measures. Each text is copied into a std::string because %s needs a
  // terminated string, which a string_view need not be; the copies live until the call returns.
  const int length = std::snprintf(nullptr, 0, format, std::string(texts).c_str()...);
  std::string text(static_cast<std::size_t>(length), '\0');
  // The extra byte is for snprintf's terminator, which lands on the string's own; without it the
  // last character would be cut off.
  std::snprintf(text.data(), text.size() + 1, format, std::string(texts).c_str()...);
  return text;
}

}  // namespace

ResultFileNames FormatResultFileNames(std::string_view version, std::string_view targetLabel) {
  ResultFileNames names;
  names.Results = Formatted(ResultsFileFormat, ResultFilePrefix, version, targetLabel);
  // Each row points to the member that holds its pass's file name, so the name goes where that
  // pass will look for it.
  for (const PassRow& row : PassRows())
    names.*row.ResultFile =
        Formatted(ResultKindFormatOf(row.Header).FileNameFormat, ResultFilePrefix, version, targetLabel);
  return names;
}

ResultFileNames MachineResultFileNames() {
  return FormatResultFileNames(ProgramVersionText(), TargetLabel(ProcessorRecord, ProcessorTarget));
}

ResultHeaderTexts MachineHeaderTexts() {
  // The order must be that of the fields of ResultHeaderTexts: all are strings, so a swap would
  // still compile. PassNote keeps its empty default.
  return {Utf8FromPath(PathFromUtf8(ExecutablePath()).filename()),
          ProgramVersionText(),
          CompilerSettingsText(),
          OperatingSystemName(),
          ProcessorDescription(),
          VendorAndFeaturesText()};
}

std::string RunningHeaderLine(ResultHeader header, std::string_view date, std::string_view time,
                              const ResultHeaderTexts& texts) {
  // The notes are joined without escaping, so PassNote must bring its own leading blank, as
  // HeaderSentence gives it, and no line break.
  return Formatted(ResultKindFormatOf(header).RunningLineFormat, EscapeControlCharacters(date),
                   EscapeControlCharacters(time), EscapeControlCharacters(texts.ProgramFileName),
                   EscapeControlCharacters(texts.ProgramVersion), EscapeControlCharacters(texts.CompilerSettings)) +
         (header == ResultHeader::Comparison ? ComparisonNote() : std::string()) + texts.PassNote;
}

std::string SystemHeaderLine(const ResultHeaderTexts& texts) {
  return Formatted(SystemLineFormat, EscapeControlCharacters(texts.OperatingSystem),
                   EscapeControlCharacters(texts.Processor), EscapeControlCharacters(texts.VendorAndFeatures));
}

std::string JoinResultFileLines(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  // Counts the line ends too, so that one allocation is enough: "ab" and an empty line need 2 + 2
  // + 0 + 2 = 6 bytes.
  for (const std::string& line : lines) size += line.size() + LineEnd.size();
  std::string text;
  text.reserve(size);
  for (const std::string& line : lines) text.append(line).append(LineEnd);
  return text;
}

std::vector<std::string> ResultBlockHeader(ResultHeader header, const ResultHeaderSource& source) {
  // The clock is read before the texts, since measuring the clock rate takes 0.75 s and the line
  // would otherwise show a later time.
  const std::string date = source.DateText();
  const std::string time = source.TimeText();
  const ResultHeaderTexts texts = source.Texts();
  return {RunningHeaderLine(header, date, time, texts), SystemHeaderLine(texts)};
}

void AppendResultBlock(const std::string& fileName, const std::vector<std::string>& header,
                       const std::vector<std::string>& reportLines) {
  std::vector<std::string> block = header;
  block.insert(block.end(), reportLines.begin(), reportLines.end());
  // An empty string becomes a lone CR LF, the empty line that ends the block.
  block.emplace_back();
  AppendToFile(fileName, JoinResultFileLines(block), LineEnd);
}

void SaveReport(const std::string& fileName, const std::vector<std::string>& paneLines) {
  ReplaceFileContents(fileName, JoinResultFileLines(paneLines));
}

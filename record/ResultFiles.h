#pragma once

#include "Files.h"
#include "RegionalSettings.h"
#include "ResultFileFormats.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The result files: one per kind of "All" pass and processor, in the
// current directory, to which every pass appends a block: two header lines
// that say when, with what and on what it ran, the lines of its report and
// an empty line. Lines end with CR LF.

// Bare file names, without a folder. Accuracy is the one the accuracy
// measure of tolmerin-cli appends to.
struct ResultFileNames {
  std::string Validation, Benchmark, Results, Comparison, Accuracy;
};

// "ArcSin_<version>_Validation_<label>.txt" and so on; Compare All's is
// "ArcSin_<version>_Comparison_<label>.txt", the accuracy measure's
// "ArcSin_<version>_Accuracy_<label>.txt".
ResultFileNames FormatResultFileNames(std::string_view version, std::string_view targetLabel);
// This program's version and the label of the processor the probe found.
ResultFileNames MachineResultFileNames();


// The header texts apart from the date and the time.
struct ResultHeaderTexts {
  std::string ProgramFileName;  // the running program's file, without its folder
  std::string ProgramVersion;
  std::string CompilerSettings;
  std::string OperatingSystem;
  std::string Processor;  // the one-line description with the measured clock rate
  std::string VendorAndFeatures;
  std::string PassNote = {};  // a sentence the pass adds to the end of its first line, after its kind's note
};

// This machine's texts. Measures the clock rate, which takes 0.75 s.
ResultHeaderTexts MachineHeaderTexts();

// [date time] Running "program" validation version 2.5.1 with compiler settings: "R- Q- O+".
// The comparison's line goes on with the rule of its verdicts. The texts come
// from outside (the system's name above all): their control characters are
// shown escaped, so that none can break a line.
// A clause as a sentence of its own after a header line's text: " Clause."
std::string HeaderSentence(std::string clause);

std::string RunningHeaderLine(ResultHeader header, std::string_view date, std::string_view time,
                              const ResultHeaderTexts& texts);
// OS: "system". CPU :"description / vendor and features".
std::string SystemHeaderLine(const ResultHeaderTexts& texts);

// Where a block's header takes its texts from, each read as the block is
// made: the local clock and this machine by default.
struct ResultHeaderSource {
  std::function<std::string()> DateText = LocalShortDateText;
  std::function<std::string()> TimeText = LocalLongTimeText;
  std::function<ResultHeaderTexts()> Texts = MachineHeaderTexts;
};

// The lines of a text, each ending with CR LF.
std::string JoinResultFileLines(const std::vector<std::string>& lines);

// A block's two header lines, their texts read from the source as it is made.
std::vector<std::string> ResultBlockHeader(ResultHeader header, const ResultHeaderSource& source);

// Appends a block of the header's and a pass's report lines and an empty
// line to the file, in place (AppendToFile): its earlier bytes are neither
// read nor written again, and appends by other instances at the same time
// all land, each whole. A block after a last line without a line break
// starts on a line of its own. A write that fails raises the error and
// leaves the file as it was.
void AppendResultBlock(const std::string& fileName, const std::vector<std::string>& header,
                       const std::vector<std::string>& reportLines);

// The pane's lines alone, in place of whatever the file held.
void SaveReport(const std::string& fileName, const std::vector<std::string>& paneLines);

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The result files' names and header lines as printf formats, each %s one
// text: the writer fills them, and the summary of many machines' files
// matches what it reads against the same formats.

enum class ResultHeader { Benchmark, Validation, Accuracy, Comparison };

inline constexpr const char* ResultFilePrefix = "ArcSin";
// The saved report's file, which holds no header.
inline constexpr const char* ResultsFileFormat = "%s_%s_Results_%s.txt";

struct ResultKindFormat {
  ResultHeader Header;
  const char* FileNameFormat;     // prefix, version, processor label
  const char* RunningLineFormat;  // date, time, program, version, compiler settings
};

inline constexpr ResultKindFormat ResultKindFormats[] = {
    {ResultHeader::Benchmark, "%s_%s_Benchmark_%s.txt",
     "[%s %s] Running \"%s\" benchmark version %s with compiler settings: \"%s\"."},
    {ResultHeader::Validation, "%s_%s_Validation_%s.txt",
     "[%s %s] Running \"%s\" validation version %s with compiler settings: \"%s\"."},
    {ResultHeader::Accuracy, "%s_%s_Accuracy_%s.txt",
     "[%s %s] Running \"%s\" accuracy version %s with compiler settings: \"%s\"."},
    {ResultHeader::Comparison, "%s_%s_Comparison_%s.txt",
     "[%s %s] Running \"%s\" comparison version %s with compiler settings: \"%s\"."},
};

// What the name of a result file says: any version's, any processor's.
struct ResultFileName {
  ResultHeader Kind;
  std::string Version;
  std::string Label;  // the processor's class
};

// Nothing for a name of any other form (no folder in it).
std::optional<ResultFileName> ParseResultFileName(std::string_view name);

// Operating system, processor description, vendor and features.
inline constexpr const char* SystemLineFormat = "OS: \"%s\". CPU :\"%s / %s\".";

constexpr const ResultKindFormat& ResultKindFormatOf(ResultHeader header) {
  for (const ResultKindFormat& row : ResultKindFormats)
    if (row.Header == header) return row;
  return ResultKindFormats[0];
}

// A file's text as lines, split at CR LF, at LF and at CR; a line break at
// the end opens no further line. Any bytes are taken as they are; the lines
// are views of the text.
std::vector<std::string_view> SplitResultFileLines(std::string_view text);
// The same one line at a time, for a reader that keeps none: the line that
// starts at start (before the end of text), and in next where the next
// one starts, text.size() when it is the last.
std::string_view ResultFileLineAt(std::string_view text, std::size_t start, std::size_t& next);

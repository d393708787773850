/*
 * Makes the writers of a recorded pass and holds those for the result file, the JSON document and
 * the plot. WritersOf picks them from the options and collects their targets as it goes. Each
 * writer is then used twice: CheckTarget before the pass, Write after it. An output writer
 * supplies only WriteFile, and the base class does the checking and tells the front end.
 */
#include "PassWriters.h"

#include "PassJson.h"
#include "SystemDescription.h"

#include <utility>

namespace {

// Appends the report under its header lines; every pass has one.
class ResultFileWriter final : public PassWriter {
 public:
  ResultFileWriter(std::string fileName, const WriterContext& context)
      : fileName_(std::move(fileName)), context_(context) {}

  // Uses the name it was made with, so the arguments are not needed.
  void CheckTarget(const PassTargets&, const ResultFileNames&) const override { CheckResultFileTarget(fileName_); }

  void Write(const FinishedPass& pass) const override {
    // Made before the file is locked: measuring the clock rate takes a while.
    const std::vector<std::string> header = ResultBlockHeader(pass.Row.Header, HeaderSourceOf(pass));
    AppendResultBlock(fileName_, header, pass.Run.Lines);
    // Told only after the append has returned, so a failed append is not announced.
    context_.FrontEnd.Appended({fileName_, header, pass.Run.Lines});
  }

 private:
  // The source, and the sentence the pass adds from its options.
  ResultHeaderSource HeaderSourceOf(const FinishedPass& pass) const {
    const ResultHeaderSource& source = context_.HeaderSource;
    if (pass.Row.HeaderNote == nullptr) return source;
    ResultHeaderSource header = source;
    // The note is made now and captured by value, together with a copy of the source's text
    // function. The wrapper calls that function when the header asks for its texts and changes
    // only the note, leaving the shared source as it was.
    header.Texts = [texts = source.Texts, note = pass.Row.HeaderNote(pass.Request.Timing)] {
      ResultHeaderTexts filled = texts();
      filled.PassNote = note;
      return filled;
    };
    return header;
  }

  std::string fileName_;
  WriterContext context_;
};

class JsonWriter final : public OutputFileWriter {
 public:
  using OutputFileWriter::OutputFileWriter;

 private:
  void WriteFile(const FinishedPass& pass, const std::string& fileName) const override {
    WritePassJson(fileName,
                  {pass.Request.Program, pass.Row.JsonName, pass.Request.Timing, SystemDescriptionFields(),
                   pass.Run.NoiseWarnings},
                  pass.Record);
  }
};

// The drawing is the front end's: app core does not see the toolkit.
class PlotWriter final : public OutputFileWriter {
 public:
  using OutputFileWriter::OutputFileWriter;

 private:
  void WriteFile(const FinishedPass& pass, const std::string& fileName) const override {
    FrontEnd().WritePlot(pass.Record, fileName);
  }
};

// In the order their targets are checked and they are written.
constexpr OutputWriterRow Rows[] = {
    {"--json", MakeOutputWriter<JsonWriter>},
    {"--plot", MakeOutputWriter<PlotWriter>},
    {"--csv", MakeCsvWriter},
};

}  // namespace

void OutputFileWriter::CheckTarget(const PassTargets& targets, const ResultFileNames& resultFiles) const {
  CheckOutputTarget(target_, targets, resultFiles);
}

void OutputFileWriter::Write(const FinishedPass& pass) const {
  WriteFile(pass, target_.File);
  // Reached only when WriteFile did not throw.
  context_.FrontEnd.Wrote(target_.File);
}

std::span<const OutputWriterRow> OutputWriterRows() { return Rows; }

PassWriters WritersOf(const RecordedPass& pass, const ResultFileNames& resultFiles, const WriterContext& context) {
  PassWriters writers;
  writers.Targets.ResultFile = resultFiles.*PassRowOf(pass.Pass).ResultFile;
  // Always the first writer, so the report is in its result file before an output is tried, and a
  // failing plot does not cost it.
  writers.Writers.push_back(std::make_unique<ResultFileWriter>(writers.Targets.ResultFile, context));
  for (const OutputWriterRow& row : Rows) {
    const std::string& file = pass.Outputs.Of(row.Option);
    // An empty name means the option was not given: it gets neither a target nor a writer.
    if (file.empty()) continue;
    writers.Targets.Outputs.push_back({row.Option, file});
    writers.Writers.push_back(row.Make(writers.Targets.Outputs.back(), context));
    // Set by any output, whether or not it uses the record. With the result file alone it keeps
    // its initial value, and RecordPass attaches no recorder unless that is true.
    writers.ReadRecord = true;
  }
  return writers;
}

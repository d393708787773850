#pragma once

#include "PassOutputs.h"
#include "PassTable.h"
#include "RecordedPass.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

// The outputs of a recorded pass as writers over its record: each checks
// its target before the pass starts and writes when the pass has ended. The
// result file's writer is every pass's; the others write when their option
// named a file.

// A pass that ended as its writers see it.
struct FinishedPass {
  const PassRow& Row;
  const RecordedPass& Request;
  const PassRecord& Record;
  const PassRun& Run;
};

class PassWriter {
 public:
  virtual ~PassWriter() = default;
  // Refuses what it could not write when the pass ends.
  virtual void CheckTarget(const PassTargets& targets, const ResultFileNames& resultFiles) const = 0;
  virtual void Write(const FinishedPass& pass) const = 0;
};

// What the writers take from the front end, which outlives them.
struct WriterContext {
  const RecordedPassFrontEnd& FrontEnd;
  const ResultHeaderSource& HeaderSource;
};

// An output written whole into the file its option named; the front end
// hears of it once it is written. A new output is one of these in a file of
// its own, with its row below.
class OutputFileWriter : public PassWriter {
 public:
  OutputFileWriter(const OutputTarget& target, const WriterContext& context) : target_(target), context_(context) {}

  void CheckTarget(const PassTargets& targets, const ResultFileNames& resultFiles) const override;
  void Write(const FinishedPass& pass) const override;

 protected:
  const RecordedPassFrontEnd& FrontEnd() const { return context_.FrontEnd; }

 private:
  virtual void WriteFile(const FinishedPass& pass, const std::string& fileName) const = 0;

  OutputTarget target_;
  WriterContext context_;
};

template <typename Writer>
std::unique_ptr<PassWriter> MakeOutputWriter(const OutputTarget& target, const WriterContext& context) {
  return std::make_unique<Writer>(target, context);
}

// An output written whole when its option (a row of the options' table)
// names a file.
struct OutputWriterRow {
  const char* Option;
  std::unique_ptr<PassWriter> (*Make)(const OutputTarget& target, const WriterContext& context);
};

// The CSV writer, in a file of its own (PassCsv.cpp).
std::unique_ptr<PassWriter> MakeCsvWriter(const OutputTarget& target, const WriterContext& context);

std::span<const OutputWriterRow> OutputWriterRows();

// A pass's writers, the result file's first, then the outputs asked for in
// the rows' order, and their targets in the same order.
struct PassWriters {
  PassTargets Targets;
  std::vector<std::unique_ptr<PassWriter>> Writers;
  // Whether any writes from the pass's record rather than its report alone.
  bool ReadRecord = false;
};

PassWriters WritersOf(const RecordedPass& pass, const ResultFileNames& resultFiles, const WriterContext& context);

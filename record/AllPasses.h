#pragma once

#include "PassKind.h"
#include "PassObserver.h"
#include "PassRecord.h"
#include "RecordedPass.h"
#include "ResultFiles.h"
#include "TimingOptions.h"
#include "PassView.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// The recorded passes as a front end runs them: each ends by appending its
// report to its result file, then writes the outputs asked for.

// The pass itself, told the observer when there is one. It may add to the
// record what it tells no observer (the accuracy report).
using PassEngine = std::function<PassRun(PassObserver* observer, PassRecord& record)>;

// A recorded pass for either front end. Its writers' targets are checked
// first, then by the front end: the pass does not start, and no file is
// cleared, when they could not be written at its end. Then the files are cleared when asked for, then
// the pass, then each writer: the append to its result file, and the JSON
// document and the plot when asked for, which hold everything the pass told
// its observer.
void RecordPass(ResultFileSession& session, const RecordedPass& pass, const RecordedPassFrontEnd& frontEnd,
                const PassEngine& engine, const ResultHeaderSource& source = {});

// Validate All, Benchmark All or Compare All recorded: Benchmark All and
// Compare All pinned as the options say. A pass its user stopped
// (PassCancelled) records nothing.
void RunAndRecordPass(PassView& view, ResultFileSession& session, const RecordedPass& pass,
                      const RecordedPassFrontEnd& frontEnd, const ResultHeaderSource& source = {});

// What a front end says on standard error before its first timed run: each
// noise warning, then the number of passes when it is not the default, and
// before Compare All its rounds and the floor of its verdicts.
void WriteTimingNotices(std::ostream& out, const std::vector<std::string>& noiseWarnings, const TimingOptions& timing,
                        PassKind pass);

// Deletes the result files that -C clears, the validation, benchmark and
// comparison ones; the Results and Accuracy files stay. Each is deleted
// under the lock an append takes. One that is not there is no error; each that cannot be deleted is
// named, one message each, in the ErrorList raised after all were tried.
void ClearResultFiles(const ResultFileNames& names);

#pragma once

#include "AccuracyTally.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything an accuracy pass found, as the report, the JSON document and
// the plot show it.

// One argument outside [-1, 1]: the fault the tool's control word raises
// ("" where none is raised), and the value, rounded to the precision: the
// one the routine gives with every x87 exception masked where it faulted,
// its plain result where it did not.
struct OutsideDomainOutcome {
  long double Input;
  std::string Fault;
  long double Value;
};

struct OutsideDomainRow {
  std::string Name;
  Precision Kind;
  std::vector<OutsideDomainOutcome> Outcomes;
};

struct AccuracyReport {
  std::vector<AccuracyRow> Rows;  // Single, Double, Extended as the set has them
  std::vector<OutsideDomainRow> OutsideDomain;  // the same routines, in the same order
  std::int64_t Nanoseconds = 0;                 // of the measuring, without making the inputs
};

// Name TAB Precision TAB "Outside the domain" TAB
// "0x1.000002p+0 : Invalid floating point operation, masked -nan" ... TAB "nan : nan".
std::string OutsideDomainLine(const OutsideDomainRow& row);

// Every row's line, then every row's errors, its maxima by 1 - |x|, and
// last what each routine does outside the domain.
std::vector<std::string> AccuracyReportLines(const AccuracyReport& report);

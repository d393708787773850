/*
 * Turns a finished report into tab-separated text by walking its rows once for each kind of line,
 * so the accuracy lines of all routines come before the first histogram line.
 */
#include "AccuracyReport.h"

std::string OutsideDomainLine(const OutsideDomainRow& row) {
  std::string line = row.Name + '\t' + PrecisionWord(row.Kind) + "\tOutside the domain";
  for (const OutsideDomainOutcome& outcome : row.Outcomes) {
    line += '\t' + HexValueText(row.Kind, outcome.Input) + " : ";
    // An empty fault leaves just the input and the value.
    if (!outcome.Fault.empty()) line += outcome.Fault + ", masked ";
    line += HexValueText(row.Kind, outcome.Value);
  }
  return line;
}

std::vector<std::string> AccuracyReportLines(const AccuracyReport& report) {
  std::vector<std::string> lines;
  for (const AccuracyRow& row : report.Rows) lines.push_back(AccuracyLine(row));
  for (const AccuracyRow& row : report.Rows) lines.push_back(ErrorHistogramLine(row));
  for (const AccuracyRow& row : report.Rows) lines.push_back(BinadeLine(row));
  for (const OutsideDomainRow& row : report.OutsideDomain) lines.push_back(OutsideDomainLine(row));
  return lines;
}

/*
 * Writes the warnings of each finished comparison to the progress stream.
 */
#include "ComparisonEcho.h"

void ComparisonEcho::ComparisonFinished(const ComparisonOutcome& outcome) {
  for (const std::string& warning : outcome.Warnings) progress_ << "Warning: " << warning << '\n';
  progress_.flush();
}

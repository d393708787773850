#pragma once

#include <ostream>
#include <string>
#include <vector>

struct DescriptionField {
  const char* Name;
  std::string Value;
};

// What the tool knows of the processor and the system, from the active
// CPUID source and the probe's record, in the order --describe shows it.
// Measures the clock rate, which takes 0.75 s.
std::vector<DescriptionField> SystemDescriptionFields();

// How many variants the tool holds, and the timed runs and checks of its
// "All" passes, for the scripts that check what the passes wrote.
std::vector<DescriptionField> PassSizeFields();

// The fields of both, one "Name: value" line each, control characters escaped.
void DescribeSystem(std::ostream& out);

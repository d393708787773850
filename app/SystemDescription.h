#pragma once

#include <ostream>

// What the tool knows of the processor and the system, one "Name: value"
// line each, from the active CPUID source and the probe's record.
void DescribeSystem(std::ostream& out);

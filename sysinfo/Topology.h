#pragma once

#include <cstdint>

// How many logical processors the system has and how they are grouped.
struct ProcessorTopology {
  std::uint32_t LogicalProcessors = 0;
  std::uint32_t ThreadsPerCore = 1;   // never below 1
  std::uint32_t CoresPerPackage = 1;  // never below 1
};

// For "AuthenticAMD": cores per package from leaf 0x80000008.
ProcessorTopology DetectTopologyAmd();
// For every other vendor: cores per package from leaf 4.
ProcessorTopology DetectTopologyIntel();

// The method for the vendor string of leaf 0.
ProcessorTopology DetectTopology();

// Whether any logical processor reports an odd initial APIC id; one short
// thread runs on each, for at most 1000 ms together.
bool AnyOddApicId(const ProcessorTopology& topology);
// What each of those threads does on its processor: leaf 1 EBX bits 31..24.
std::uint32_t ApicIdThread();

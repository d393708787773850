#include "Topology.h"

#include "CpuidSource.h"
#include "KestranoCPUID.h"

namespace {

constexpr std::uint32_t MultiThreadingFlag = 1u << 28;  // leaf 1 EDX

std::uint32_t LogicalProcessorsPerPackage(const CpuidRegisters& leaf1) { return (leaf1.Ebx >> 16) & 0xFF; }

// A package that claims fewer logical processors than cores would divide
// to 0; one thread per core is the least there can be.
std::uint32_t ThreadsPerCoreOf(std::uint32_t logicalPerPackage, std::uint32_t coresPerPackage) {
  const std::uint32_t threads = logicalPerPackage / coresPerPackage;
  return threads == 0 ? 1 : threads;
}

// Several logical processors per core are believed only when some
// processor shows it: those of one core differ in the APIC id's lowest bit.
void ConfirmThreadsPerCore(ProcessorTopology& topology) {
  if (topology.ThreadsPerCore > 1 && !AnyOddApicId(topology)) topology.ThreadsPerCore = 1;
}

ProcessorTopology StartingTopology() {
  ProcessorTopology topology;
  topology.LogicalProcessors = ActiveCpuidSource().LogicalProcessorCount();
  return topology;
}

}  // namespace

ProcessorTopology DetectTopologyAmd() {
  ProcessorTopology topology = StartingTopology();
  if (QueryCpuid(0).Eax == 0) return topology;
  const CpuidRegisters leaf1 = QueryCpuid(1);
  if ((leaf1.Edx & MultiThreadingFlag) == 0) return topology;
  const std::uint32_t logicalPerPackage = LogicalProcessorsPerPackage(leaf1);
  if (logicalPerPackage == 0) return topology;
  if (QueryCpuid(0x80000000).Eax < 0x80000008) return topology;
  topology.CoresPerPackage = (QueryCpuid(0x80000008).Ecx & 0xFF) + 1;
  topology.ThreadsPerCore = ThreadsPerCoreOf(logicalPerPackage, topology.CoresPerPackage);
  ConfirmThreadsPerCore(topology);
  return topology;
}

ProcessorTopology DetectTopologyIntel() {
  ProcessorTopology topology = StartingTopology();
  const std::uint32_t highestStandardLeaf = QueryCpuid(0).Eax;
  // Leaf 4 counts the cores whatever the multi-threading flag says.
  if (highestStandardLeaf >= 4) topology.CoresPerPackage = (QueryCpuid(4).Eax >> 26) + 1;
  if (highestStandardLeaf == 0) return topology;
  const CpuidRegisters leaf1 = QueryCpuid(1);
  if ((leaf1.Edx & MultiThreadingFlag) == 0) return topology;
  const std::uint32_t logicalPerPackage = LogicalProcessorsPerPackage(leaf1);
  if (logicalPerPackage == 0) return topology;
  topology.ThreadsPerCore = ThreadsPerCoreOf(logicalPerPackage, topology.CoresPerPackage);
  ConfirmThreadsPerCore(topology);
  return topology;
}

ProcessorTopology DetectTopology() {
  return VendorString(QueryCpuid(0)) == VendorStrings[VendorAMD] ? DetectTopologyAmd() : DetectTopologyIntel();
}

std::uint32_t ApicIdThread() { return QueryCpuid(1).Ebx >> 24; }

bool AnyOddApicId(const ProcessorTopology& topology) {
  for (std::uint32_t apicId : ActiveCpuidSource().RunOnEachLogicalProcessor(topology.LogicalProcessors, ApicIdThread))
    if (apicId & 1) return true;
  return false;
}

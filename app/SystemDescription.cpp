/*
 * Writes the system description to a stream as name and value lines. The values come from two
 * places: the stored processor record, and CPUID and topology queries made afresh on each call
 * before the first line is written.
 */
#include "SystemDescription.h"

#include "BuildTexts.h"
#include "KestranoCPUID.h"
#include "ProcessorDescription.h"
#include "ProcessorName.h"
#include "TargetLabel.h"
#include "Topology.h"

#include <cstdio>
#include <string>

namespace {

// The text takes 10 characters and the closing zero, within the 16 of the buffer; 255 gives
// 0x000000FF.
std::string Hex32(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace

void DescribeSystem(std::ostream& out) {
  const ProcessorIdentity& record = ProcessorRecord;
  // Leaf 0 carries the vendor string and, in Eax, the highest basic leaf. Leaf 1 is asked for only
  // when that is at least 1; otherwise a signature of 0 is split.
  const CpuidRegisters leaf0 = QueryCpuid(0);
  const std::string vendor = VendorString(leaf0);
  // The name the tables give, whether or not the processor has a brand string.
  const ProcessorSignature signature = SplitSignature(leaf0.Eax >= 1 ? QueryCpuid(1).Eax : 0);
  const ProcessorTopology topology = DetectTopology();
  auto line = [&out](const char* name, const std::string& value) { out << name << ": " << value << '\n'; };
  line("VendorString", vendor);
  line("VendorIndex", std::to_string(record.VendorIndex) + " (" + VendorNames[record.VendorIndex] + ")");
  line("CpuidSignature", Hex32(record.CpuidSignature));
  line("FamilyNumber", std::to_string(record.FamilyNumber));
  line("ModelNumber", std::to_string(record.ModelNumber));
  line("BaseModelNumber", std::to_string(record.BaseModelNumber));
  line("FeatureSet", FeatureSetText(record.FeatureSet));
  line("L1CodeCacheKB", std::to_string(record.L1CodeCacheKB));
  line("L1DataCacheKB", std::to_string(record.L1DataCacheKB));
  line("L2CacheKB", std::to_string(record.L2CacheKB));
  line("L3CacheKB", std::to_string(record.L3CacheKB));
  line("ProcessorTarget", std::to_string(ProcessorTarget) + " (" + TargetNames[ProcessorTarget] + ")");
  line("TargetLabel", TargetLabel(record, ProcessorTarget));
  line("VendorAndFeaturesText", VendorAndFeaturesText());
  // Family and model are those split from the CPUID signature above, not the FamilyNumber and
  // ModelNumber of the record, so this line can differ from those.
  line("ProcessorName", ProcessorName(vendor, signature.DisplayFamily, signature.DisplayModel));
  line("LogicalProcessors", std::to_string(topology.LogicalProcessors));
  line("ThreadsPerCore", std::to_string(topology.ThreadsPerCore));
  line("CoresPerPackage", std::to_string(topology.CoresPerPackage));
  line("ProcessorDescription", ProcessorDescription());
  line("OperatingSystemName", OperatingSystemName());
  line("ProgramVersionText", ProgramVersionText());
  line("CompilerTag", CompilerTag());
}

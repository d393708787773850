/*
 * Describes the processor, the system and the sizes of the passes as named texts, and prints them.
 * The fields draw on two sources: the record the probe left, and CPUID queries made anew for the
 * vendor, the signature and the topology. Both lists go through DescribeSystem, which escapes the
 * values only as it prints, so a caller that takes the fields directly gets them unescaped.
 */
#include "SystemDescription.h"

#include "TimedPassPlan.h"
#include "BuildTexts.h"
#include "ControlCharacters.h"
#include "KestranoCPUID.h"
#include "ProcessorDescription.h"
#include "ProcessorName.h"
#include "TargetLabel.h"
#include "Topology.h"
#include "Validation.h"
#include "Variants.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

// Pads to eight digits, so 0x6F1 becomes "0x000006F1": ten characters and the terminator, which
// fit the 16 bytes.
std::string Hex32(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace

std::vector<DescriptionField> SystemDescriptionFields() {
  const ProcessorIdentity& record = ProcessorRecord;
  // EAX of leaf 0 is the highest basic leaf. Leaf 1 is asked for its signature only if that is at
  // least 1; otherwise a signature of 0 is split.
  const CpuidRegisters leaf0 = QueryCpuid(0);
  const std::string vendor = VendorString(leaf0);
  // The name the tables give, whether or not the processor has a brand string.
  const ProcessorSignature signature = SplitSignature(leaf0.Eax >= 1 ? QueryCpuid(1).Eax : 0);
  const ProcessorTopology topology = DetectTopology();
  std::vector<DescriptionField> fields;
  // Fields are shown in the order of these calls.
  auto field = [&fields](const char* name, std::string value) { fields.push_back({name, std::move(value)}); };
  field("VendorString", vendor);
  // The index is shown with the name it selects, so it must lie within VendorNames; the target
  // below is shown the same way.
  field("VendorIndex", std::to_string(record.VendorIndex) + " (" + VendorNames[record.VendorIndex] + ")");
  field("CpuidSignature", Hex32(record.CpuidSignature));
  field("FamilyNumber", std::to_string(record.FamilyNumber));
  field("ModelNumber", std::to_string(record.ModelNumber));
  field("BaseModelNumber", std::to_string(record.BaseModelNumber));
  field("FeatureSet", FeatureSetText(record.FeatureSet));
  field("L1CodeCacheKB", std::to_string(record.L1CodeCacheKB));
  field("L1DataCacheKB", std::to_string(record.L1DataCacheKB));
  field("L2CacheKB", std::to_string(record.L2CacheKB));
  field("L3CacheKB", std::to_string(record.L3CacheKB));
  field("ProcessorTarget", std::to_string(ProcessorTarget) + " (" + TargetNames[ProcessorTarget] + ")");
  field("TargetLabel", TargetLabel(record, ProcessorTarget));
  field("VendorAndFeaturesText", VendorAndFeaturesText());
  // Takes the display family and model split from the signature just queried, not the record's
  // numbers.
  field("ProcessorName", ProcessorName(vendor, signature.DisplayFamily, signature.DisplayModel));
  field("LogicalProcessors", std::to_string(topology.LogicalProcessors));
  field("ThreadsPerCore", std::to_string(topology.ThreadsPerCore));
  field("CoresPerPackage", std::to_string(topology.CoresPerPackage));
  field("ProcessorDescription", ProcessorDescription());
  field("OperatingSystemName", OperatingSystemName());
  field("ProgramVersionText", ProgramVersionText());
  field("CompilerTag", CompilerTag());
  return fields;
}

std::vector<DescriptionField> PassSizeFields() {
  return {{"Variants", std::to_string(ArcSinVariantCount)},
          {"TimedRuns", std::to_string(BenchmarkAllRunCount)},
          {"ValidationChecks", std::to_string(ValidateAllCheckCount)}};
}

// Both lists are complete before the first line is printed, so an exception while they are
// gathered leaves no partial description.
void DescribeSystem(std::ostream& out) {
  // The vendor and brand strings are a table's bytes, which a crafted dump
  // may have made to drive the terminal.
  for (const auto& fields : {SystemDescriptionFields(), PassSizeFields()})
    for (const DescriptionField& field : fields) out << field.Name << ": " << EscapeControlCharacters(field.Value) << '\n';
}

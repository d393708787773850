/*
 * Composes a one-line processor description from CPUID answers, a clock rate and the topology
 * counts. ComposeProcessorDescription begins with leaf 0, whose EAX tells whether leaf 1 may be
 * asked, and puts the identification in brackets behind a name when it finds one.
 * VendorAndFeaturesText stands apart: it reads ProcessorRecord instead of querying CPUID.
 */
#include "ProcessorDescription.h"

#include "ClockRate.h"
#include "KestranoCPUID.h"
#include "ProcessorName.h"
#include "RegionalSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t ExtendedLeafBase = 0x80000000;
constexpr std::uint32_t BrandStringLastLeaf = ExtendedLeafBase + 4;

std::uint32_t Field(std::uint32_t value, unsigned high, unsigned low) {
  // Both bit positions are inclusive: bits 7 to 4 of 0x6A5 give 0xA. The field must be narrower
  // than 32 bits, or the shift that builds the mask would be undefined.
  return (value >> low) & ((1u << (high - low + 1)) - 1);
}

std::string Hex(std::uint32_t value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

std::string MegahertzText(double clockRateHz) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, clockRateHz / 1'000'000, std::chars_format::fixed, 1).ptr;
  std::string megahertz(text, end);
  // to_chars writes a point whatever the locale, so it can be found here and exchanged for the
  // user's separator.
  megahertz.replace(megahertz.find('.'), 1, UserDecimalSeparator());
  return megahertz;
}

}  // namespace

ProcessorSignature SplitSignature(std::uint32_t signature) {
  ProcessorSignature fields{};
  fields.Stepping = Field(signature, 3, 0);
  fields.Model = Field(signature, 7, 4);
  fields.Family = Field(signature, 11, 8);
  fields.Type = Field(signature, 13, 12);
  fields.ExtendedModel = Field(signature, 19, 16);
  fields.ExtendedFamily = Field(signature, 27, 20);
  const bool extended = fields.Family == 15;
  // Outside family 15 the extended fields are stored but do not count. Within it, extended model 4
  // with model 1 shows as 65, which is 0x41.
  fields.DisplayFamily = fields.Family + (extended ? 16 * fields.ExtendedFamily : 0);
  fields.DisplayModel = fields.Model + (extended ? 16 * fields.ExtendedModel : 0);
  return fields;
}

std::string IdentificationText(const std::string& vendorString, const ProcessorSignature& signature) {
  const bool extended = signature.Family == 15;
  return vendorString + ", type " + Hex(signature.Type, 1) + ", family " +
         Hex(signature.DisplayFamily, extended ? 3 : 1) + ", model " + Hex(signature.DisplayModel, extended ? 2 : 1) +
         ", stepping " + Hex(signature.Stepping, 1);
}

std::string BrandString() {
  // Three leaves of 16 bytes each, plus one byte that stays zero and ends the text even when all
  // 48 are filled.
  char brand[49] = {};
  for (std::uint32_t leaf = ExtendedLeafBase + 2; leaf <= BrandStringLastLeaf; ++leaf) {
    const CpuidRegisters part = QueryCpuid(leaf);
    const std::uint32_t registers[] = {part.Eax, part.Ebx, part.Ecx, part.Edx};
    std::memcpy(brand + 16 * (leaf - ExtendedLeafBase - 2), registers, sizeof registers);
  }
  // The cast to unsigned keeps bytes above 127 from counting as negative and being skipped as
  // control characters.
  const char* start = brand;
  while (*start != '\0' && static_cast<unsigned char>(*start) < 33) ++start;
  return start;
}

std::string ProcessorCountText(const ProcessorTopology& topology) {
  std::string text;
  const std::uint32_t logical = topology.LogicalProcessors;
  if (logical <= 1) return text;
  // A table may claim more threads or cores than there are logical
  // processors: no more than those are counted, so that every count is at
  // least one and the three agree.
  const std::uint32_t threadsPerCore = std::clamp(topology.ThreadsPerCore, 1u, logical);
  // Limiting the cores by what the threads leave over keeps the product within the logical count.
  // With 8 logical processors, 2 threads and 4 cores, the text reports 8 logical, 4 cores and 1
  // physical.
  const std::uint32_t coresPerPackage = std::clamp(topology.CoresPerPackage, 1u, logical / threadsPerCore);
  if (threadsPerCore > 1) text += ", " + std::to_string(logical) + " logical CPUs";
  if (coresPerPackage > 1) text += ", " + std::to_string(logical / threadsPerCore) + " CPU cores";
  text += ", " + std::to_string(logical / (threadsPerCore * coresPerPackage)) + " physical CPUs";
  return text;
}

std::string ComposeProcessorDescription(double clockRateHz) {
  const CpuidRegisters leaf0 = QueryCpuid(0);
  const std::string vendor = VendorString(leaf0);
  std::string description;
  if (leaf0.Eax >= 1) {
    const ProcessorSignature signature = SplitSignature(QueryCpuid(1).Eax);
    description = IdentificationText(vendor, signature);
    // Leaf 0x80000000 reports the highest extended leaf, so the brand string is read only when all
    // its leaves exist. The name table is merely the fallback.
    if (QueryCpuid(ExtendedLeafBase).Eax >= BrandStringLastLeaf) {
      description = BrandString() + " (" + description + ")";
    } else if (const std::string name = ProcessorName(vendor, signature.DisplayFamily, signature.DisplayModel);
               !name.empty()) {
      description = name + " (" + description + ")";
    }
  }
  return description + ", " + MegahertzText(clockRateHz) + " MHz" + ProcessorCountText(DetectTopology());
}

std::string ProcessorDescription() { return ComposeProcessorDescription(MeasureClockRate()); }

std::string VendorAndFeaturesText() {
  std::string text = VendorNames[ProcessorRecord.VendorIndex];
  for (ProcessorFeature feature : {FeatureMMX, FeatureSSE, FeatureSSE2, FeatureSSE3})
    if (ProcessorRecord.FeatureSet.Has(feature)) text += std::string(" ") + FeatureNames[feature];
  return text;
}

#pragma once

#include "Topology.h"

#include <cstdint>
#include <string>

// The processor signature (CPUID leaf 1 EAX) split into its fields, with the
// display family and model: for family field 15 the extended fields count
// sixteen-fold (extended family 1 shows as family 31, 0x1F).
struct ProcessorSignature {
  std::uint32_t Stepping, Model, Family, Type, ExtendedModel, ExtendedFamily;
  std::uint32_t DisplayFamily, DisplayModel;
};
ProcessorSignature SplitSignature(std::uint32_t signature);

// "GenuineIntel, type 0, family 6, model 8, stepping A"; family 15 shows
// three family digits and two model digits.
std::string IdentificationText(const std::string& vendorString, const ProcessorSignature& signature);

// The brand string of leaves 0x80000002 to 0x80000004, up to its first zero
// byte, without leading blanks and control characters.
std::string BrandString();

// ", N logical CPUs", ", N CPU cores", ", N physical CPUs" as they apply.
std::string ProcessorCountText(const ProcessorTopology& topology);

// The one-line description from the active CPUID source, with the given
// clock rate.
std::string ComposeProcessorDescription(double clockRateHz);
// The same with this machine's measured clock rate.
std::string ProcessorDescription();

// The vendor's display name and " MMX", " SSE", " SSE2", " SSE3" as the
// probe found them.
std::string VendorAndFeaturesText();

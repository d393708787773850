#pragma once

#include "CpuidSource.h"

#include <array>
#include <cstdint>
#include <string>

// The processor as the probe finds it once at start, and its target class.

enum ProcessorVendor : std::uint8_t {
  VendorUnknown,
  VendorAMD,
  VendorCentaur,
  VendorCyrix,
  VendorIntel,
  VendorTransmeta,
  VendorNexGen,
  VendorRise,
  VendorUMC,
  VendorNSC,
  VendorSiS,
};
inline constexpr std::size_t ProcessorVendorCount = VendorSiS + 1;

// The twelve characters of CPUID leaf 0 for each vendor; entry 0 matches nothing.
inline constexpr std::array<const char*, ProcessorVendorCount> VendorStrings = {
    "",             "AuthenticAMD", "CentaurHauls", "CyrixInstead", "GenuineIntel", "GenuineTMx86",
    "NexGenDriven", "RiseRiseRise", "UMC UMC UMC ", "Geode by NSC", "SiS SiS SiS ",
};

inline constexpr std::array<const char*, ProcessorVendorCount> VendorNames = {
    "Unknown", "AMD",  "Centaur (VIA)", "Cyrix", "Intel",  "Transmeta",
    "NexGen",  "Rise", "UMC",           "National Semiconductor", "SiS",
};

// Bit n of the feature set is member n.
enum ProcessorFeature : std::uint8_t {
  FeatureFPU,
  FeatureTSC,
  FeatureCX8,
  FeatureSEP,
  FeatureCMOV,
  FeatureMMX,
  FeatureFXSR,
  FeatureSSE,
  FeatureSSE2,
  FeatureSSE3,
  FeatureMONITOR,
  FeatureCX16,
  FeatureLongMode,
  FeatureMMXExt,
  Feature3DNowExt,
  Feature3DNow,
};
inline constexpr std::size_t ProcessorFeatureCount = Feature3DNow + 1;

// The member names without their "Feature" prefix, in bit order.
inline constexpr std::array<const char*, ProcessorFeatureCount> FeatureNames = {
    "FPU",  "TSC",  "CX8",     "SEP",  "CMOV",     "MMX",    "FXSR",     "SSE",
    "SSE2", "SSE3", "MONITOR", "CX16", "LongMode", "MMXExt", "3DNowExt", "3DNow",
};

struct ProcessorFeatureSet {
  std::uint16_t Bits = 0;

  bool Has(ProcessorFeature feature) const { return (Bits >> feature) & 1u; }
  void Add(ProcessorFeature feature) { Bits = static_cast<std::uint16_t>(Bits | (1u << feature)); }
  void Remove(ProcessorFeature feature) { Bits = static_cast<std::uint16_t>(Bits & ~(1u << feature)); }
};

// The member names in bit order, blank separated: "FPU TSC CX8".
std::string FeatureSetText(const ProcessorFeatureSet& features);

struct ProcessorIdentity {
  std::uint8_t VendorIndex = VendorUnknown;
  std::uint32_t CpuidSignature = 0;  // leaf 1 EAX as returned
  std::uint8_t FamilyNumber = 0;     // effective family
  std::uint8_t ModelNumber = 0;      // effective model
  std::uint8_t BaseModelNumber = 0;  // the signature's model field
  std::uint16_t L1CodeCacheKB = 0;
  std::uint16_t L1DataCacheKB = 0;
  std::uint16_t L2CacheKB = 0;
  std::uint16_t L3CacheKB = 0;
  ProcessorFeatureSet FeatureSet;
};

// Filled by ProbeProcessor at start; read-only afterwards.
extern ProcessorIdentity ProcessorRecord;

enum ProcessorTargetClass : std::uint8_t {
  TargetRTLReplacement,
  TargetBlendedIA32,
  TargetBlendedMMX,
  TargetBlendedSSE,
  TargetBlendedSSE2,
  TargetDothan,
  TargetYonah,
  TargetNorthwood,
  TargetPresler,
  TargetAMD64,
  TargetAMD64X2,
};
inline constexpr std::size_t ProcessorTargetCount = TargetAMD64X2 + 1;

inline constexpr std::array<const char*, ProcessorTargetCount> TargetNames = {
    "RTLReplacement", "Blended_IA32", "Blended_MMX", "Blended_SSE", "Blended_SSE2", "Dothan",
    "Yonah",          "Northwood",    "Presler",     "AMD_64",      "AMD_64X2",
};

// Set by ClassifyProcessorTarget at start; read-only afterwards.
extern std::uint8_t ProcessorTarget;

// The whole probe: clears ProcessorRecord and fills it. Any error ends the
// probe silently and leaves what was found so far.
void ProbeProcessor();
bool ProbeCpuidSupport();
bool ProbeFpuPresence();

// The probe's steps, on the record they fill.
void IdentifyVendor(ProcessorIdentity& record);
void DecodeStandardFeatures(ProcessorIdentity& record);
void DecodeCacheDescriptors(ProcessorIdentity& record);
void DecodeExtendedFeatures(ProcessorIdentity& record);
// Removes SSE, SSE2 and SSE3 when the instruction faults; the fault is not reported.
void ConfirmOsSseState(ProcessorIdentity& record, void (*sseInstruction)() = ExecuteAndps);
void DecodeExtendedCacheLeaves(ProcessorIdentity& record);

// The target class of a record.
std::uint8_t TargetClassOf(const ProcessorIdentity& record);
// ProcessorTarget from ProcessorRecord.
void ClassifyProcessorTarget();

// The start-up step: probe, then classify, from the active CPUID source.
void IdentifyProcessor();

// The vendor string of leaf 0: EBX, EDX, ECX, four characters each, lowest byte first.
std::string VendorString(const CpuidRegisters& leaf0);

#pragma once

#include "CpuidSource.h"

#include <array>
#include <cstdint>
#include <string>

// The processor as the probe finds it once at start, and its target class.

// Each of the three lists (ProcessorVendorList.inc, ProcessorFeatureList.inc,
// ProcessorTargetList.inc) gives the enumeration and its tables, indexed by
// the enumerator.

enum ProcessorVendor : std::uint8_t {
#define PROCESSOR_VENDOR(Name, Leaf0String, Shown) Vendor##Name,
#include "ProcessorVendorList.inc"
};

// The twelve characters of CPUID leaf 0 for each vendor; entry 0 matches nothing.
inline constexpr std::array VendorStrings = {
#define PROCESSOR_VENDOR(Name, Leaf0String, Shown) Leaf0String,
#include "ProcessorVendorList.inc"
};

inline constexpr std::array VendorNames = {
#define PROCESSOR_VENDOR(Name, Leaf0String, Shown) Shown,
#include "ProcessorVendorList.inc"
};
inline constexpr std::size_t ProcessorVendorCount = VendorNames.size();

// Bit n of the feature set is member n.
enum ProcessorFeature : std::uint8_t {
#define PROCESSOR_FEATURE(Name, Leaf, Register, Bit, Rule) Feature##Name,
#include "ProcessorFeatureList.inc"
};

// The member names without their "Feature" prefix, in bit order.
inline constexpr std::array FeatureNames = {
#define PROCESSOR_FEATURE(Name, Leaf, Register, Bit, Rule) #Name,
#include "ProcessorFeatureList.inc"
};
inline constexpr std::size_t ProcessorFeatureCount = FeatureNames.size();

struct ProcessorFeatureSet {
  std::uint16_t Bits = 0;
  static_assert(ProcessorFeatureCount <= 16, "a bit for each feature");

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
#define PROCESSOR_TARGET(Name, Shown) Target##Name,
#include "ProcessorTargetList.inc"
};

inline constexpr std::array TargetNames = {
#define PROCESSOR_TARGET(Name, Shown) Shown,
#include "ProcessorTargetList.inc"
};
inline constexpr std::size_t ProcessorTargetCount = TargetNames.size();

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

/*
 * Reads the CPUID leaves into ProcessorRecord and derives ProcessorTarget from it.
 * IdentifyProcessor runs the two halves in order: ProbeProcessor clears the record and hands it
 * from step to step, then ClassifyProcessorTarget reads the result. The vendor has to be known
 * before the features and caches are decoded, because feature rules, descriptor conditions and the
 * extended cache step test it. The facts about single feature bits and descriptor bytes sit in two
 * constant tables that the decoding loops walk. Both globals are written without locking, so the
 * probe must finish before other threads read them.
 */
#include "KestranoCPUID.h"

#include <cstring>

ProcessorIdentity ProcessorRecord;
// Starts as the same class that TargetClassOf falls back to when no feature or generation matches.
std::uint8_t ProcessorTarget = TargetRTLReplacement;

namespace {

constexpr std::uint32_t ExtendedLeafBase = 0x80000000;

enum class FeatureLeaf { Standard, Extended };
enum class FeatureRegister { Ecx, Edx };
enum class FeatureRule { Always, IntelOnly, NotOnEarlyIntel };

// Leaf and Register choose the word and Bit the position in it, counted from 0. Rule can still
// reject a bit that is set, depending on the vendor.
struct FeatureBit {
  ProcessorFeature Feature;
  FeatureLeaf Leaf;
  FeatureRegister Register;
  unsigned Bit;
  FeatureRule Rule;
};

constexpr FeatureBit FeatureBits[] = {
#define PROCESSOR_FEATURE(Name, Leaf, Register, Bit, Rule) \
  {Feature##Name, FeatureLeaf::Leaf, FeatureRegister::Register, Bit, FeatureRule::Rule},
#include "ProcessorFeatureList.inc"
};

bool BitSet(std::uint32_t value, unsigned bit) { return (value >> bit) & 1u; }

// Takes the field from bit high down to bit low, both included: Bits(0xF4A, 11, 8) shifts to 0xF
// and masks with 0xF, giving 15. The field must be narrower than 32 bits, since the mask shifts a
// 32-bit one by its width.
std::uint32_t Bits(std::uint32_t value, unsigned high, unsigned low) {
  return (value >> low) & ((1u << (high - low + 1)) - 1);
}

bool RuleHolds(FeatureRule rule, const ProcessorIdentity& record, const CpuidRegisters& leaf) {
  switch (rule) {
    case FeatureRule::Always: return true;
    case FeatureRule::IntelOnly: return record.VendorIndex == VendorIntel;
    // Early: a signature, its processor-type bits aside, below family 6, model 3, stepping 3.
    case FeatureRule::NotOnEarlyIntel: return record.VendorIndex != VendorIntel || (leaf.Eax & 0x0FFF3FFF) >= 0x633;
  }
  return false;
}

// The features of the table that the leaf reports.
void AddFeatures(ProcessorIdentity& record, FeatureLeaf leafKind, const CpuidRegisters& leaf) {
  // Bits are only added here, so the standard and the extended leaf accumulate in one set.
  for (const FeatureBit& entry : FeatureBits)
    if (entry.Leaf == leafKind && BitSet(entry.Register == FeatureRegister::Edx ? leaf.Edx : leaf.Ecx, entry.Bit) &&
        RuleHolds(entry.Rule, record, leaf))
      record.FeatureSet.Add(entry.Feature);
}

bool IsCyrixOrNsc(const ProcessorIdentity& record) {
  return record.VendorIndex == VendorCyrix || record.VendorIndex == VendorNSC;
}

enum class CacheField { L1Code, L1Data, L2, L3 };
enum class DescriptorCondition { Always, NotCyrixOrNsc, OnlyCyrixOrNsc, L2Known };

struct CacheDescriptor {
  std::uint8_t Descriptor;
  CacheField Field;
  std::uint16_t SizeKB;
  DescriptorCondition Condition = DescriptorCondition::Always;
};

// Leaf 2 descriptors; a descriptor with two rows sets both fields.
constexpr CacheDescriptor CacheDescriptors[] = {
    {0x06, CacheField::L1Code, 8},   {0x08, CacheField::L1Code, 16},  {0x0A, CacheField::L1Data, 8},
    {0x0C, CacheField::L1Data, 16},  {0x22, CacheField::L3, 512},     {0x23, CacheField::L3, 1024},
    {0x25, CacheField::L3, 2048},    {0x29, CacheField::L3, 4096},    {0x2C, CacheField::L1Data, 32},
    {0x30, CacheField::L1Code, 32},  {0x39, CacheField::L2, 128},     {0x3B, CacheField::L2, 128},
    {0x3C, CacheField::L2, 256},     {0x40, CacheField::L3, 0, DescriptorCondition::L2Known},
    {0x41, CacheField::L2, 128},     {0x42, CacheField::L2, 256},     {0x43, CacheField::L2, 512},
    {0x44, CacheField::L2, 1024},    {0x45, CacheField::L2, 2048},    {0x60, CacheField::L1Data, 16},
    {0x66, CacheField::L1Data, 8},   {0x67, CacheField::L1Data, 16},  {0x68, CacheField::L1Data, 32},
    {0x70, CacheField::L1Code, 12, DescriptorCondition::NotCyrixOrNsc},
    {0x71, CacheField::L1Code, 16},  {0x72, CacheField::L1Code, 32},  {0x78, CacheField::L2, 1024},
    {0x79, CacheField::L2, 128},     {0x7A, CacheField::L2, 256},     {0x7B, CacheField::L2, 512},
    {0x7C, CacheField::L2, 1024},    {0x7D, CacheField::L2, 2048},    {0x7F, CacheField::L2, 512},
    {0x80, CacheField::L1Code, 8, DescriptorCondition::OnlyCyrixOrNsc},
    {0x80, CacheField::L1Data, 8, DescriptorCondition::OnlyCyrixOrNsc},
    {0x82, CacheField::L2, 256},     {0x83, CacheField::L2, 512},     {0x84, CacheField::L2, 1024},
    {0x85, CacheField::L2, 2048},    {0x86, CacheField::L2, 512},     {0x87, CacheField::L2, 1024},
};

// Returns a reference into the record, so the caller's assignment sets the field itself. L3 leaves
// the switch to share the final return.
std::uint16_t& CacheSize(ProcessorIdentity& record, CacheField field) {
  switch (field) {
    case CacheField::L1Code: return record.L1CodeCacheKB;
    case CacheField::L1Data: return record.L1DataCacheKB;
    case CacheField::L2: return record.L2CacheKB;
    case CacheField::L3: break;
  }
  return record.L3CacheKB;
}

bool ConditionHolds(const ProcessorIdentity& record, DescriptorCondition condition) {
  switch (condition) {
    case DescriptorCondition::Always: return true;
    case DescriptorCondition::NotCyrixOrNsc: return !IsCyrixOrNsc(record);
    case DescriptorCondition::OnlyCyrixOrNsc: return IsCyrixOrNsc(record);
    // Looks at the record as filled so far, so byte order counts: 0x40 after 0x43 (L2 512) writes
    // 0 to L3, while 0x40 before any L2 descriptor is ignored.
    case DescriptorCondition::L2Known: return record.L2CacheKB != 0;
  }
  return false;
}

// The loop goes on after a match because one byte may have two rows: 0x80 on a Cyrix sets both L1
// sizes to 8. Sizes replace each other rather than add up, so 0x41 followed by 0x43 leaves L2 at
// 512. A byte without a row, 0 included, changes nothing.
void ApplyCacheDescriptor(ProcessorIdentity& record, std::uint8_t descriptor) {
  for (const CacheDescriptor& entry : CacheDescriptors)
    if (entry.Descriptor == descriptor && ConditionHolds(record, entry.Condition))
      CacheSize(record, entry.Field) = entry.SizeKB;
}

// EAX bytes 1 to 3 (byte 0 is the round count), then EBX, ECX and EDX bytes
// 0 to 3, lowest first; bit 31 of a register is not examined.
void DecodeDescriptorRound(ProcessorIdentity& record, const CpuidRegisters& leaf) {
  // The cast keeps the lowest byte after the shift. EAX 0x007A0601 gives 0x06 (L1 code 8), 0x7A
  // (L2 256) and 0x00, which has no row.
  for (unsigned byte = 1; byte < 4; ++byte) ApplyCacheDescriptor(record, static_cast<std::uint8_t>(leaf.Eax >> (8 * byte)));
  for (std::uint32_t value : {leaf.Ebx, leaf.Ecx, leaf.Edx})
    for (unsigned byte = 0; byte < 4; ++byte) ApplyCacheDescriptor(record, static_cast<std::uint8_t>(value >> (8 * byte)));
}

}  // namespace

std::string FeatureSetText(const ProcessorFeatureSet& features) {
  std::string text;
  for (std::size_t bit = 0; bit < ProcessorFeatureCount; ++bit) {
    if (!features.Has(static_cast<ProcessorFeature>(bit))) continue;
    if (!text.empty()) text += ' ';
    text += FeatureNames[bit];
  }
  return text;
}

std::string VendorString(const CpuidRegisters& leaf0) {
  // Holds no terminating zero, hence the explicit length when the string is built.
  char text[12];
  std::memcpy(text, &leaf0.Ebx, 4);
  std::memcpy(text + 4, &leaf0.Edx, 4);
  std::memcpy(text + 8, &leaf0.Ecx, 4);
  return std::string(text, sizeof text);
}

// The active source answers, which may be a recorded table set by UseCpuidSource instead of the
// processor.
bool ProbeCpuidSupport() { return ActiveCpuidSource().HasCpuid(); }

bool ProbeFpuPresence() { return X87UnitAnswers(); }

void IdentifyVendor(ProcessorIdentity& record) {
  const std::string vendor = VendorString(QueryCpuid(0));
  // Searches from the last vendor down and stops at VendorUnknown without comparing it, so an
  // unmatched string yields VendorUnknown and the unsigned index cannot pass below 0.
  std::size_t candidate = ProcessorVendorCount - 1;
  while (candidate > VendorUnknown && vendor != VendorStrings[candidate]) --candidate;
  record.VendorIndex = static_cast<std::uint8_t>(candidate);
}

void DecodeStandardFeatures(ProcessorIdentity& record) {
  const CpuidRegisters leaf = QueryCpuid(1);
  record.CpuidSignature = leaf.Eax;
  record.FamilyNumber = static_cast<std::uint8_t>(Bits(leaf.Eax, 11, 8));
  record.ModelNumber = static_cast<std::uint8_t>(Bits(leaf.Eax, 7, 4));
  // Kept before the extension below, because TargetClassOf tells the AMD family 15 parts apart by
  // this field alone.
  record.BaseModelNumber = record.ModelNumber;
  if (record.FamilyNumber == 15) {
    // 8-bit fields: the sums wrap modulo 256.
    record.FamilyNumber = static_cast<std::uint8_t>(record.FamilyNumber + Bits(leaf.Eax, 27, 20));
    // Signature 0x20F32 has model 3 and extended model 2, so the effective model is 3 + 16 * 2 =
    // 35 while BaseModelNumber stays 3.
    record.ModelNumber = static_cast<std::uint8_t>(record.ModelNumber + 16 * Bits(leaf.Eax, 19, 16));
  }
  AddFeatures(record, FeatureLeaf::Standard, leaf);
}

void DecodeCacheDescriptors(ProcessorIdentity& record) {
  CpuidRegisters leaf = QueryCpuid(2);
  // The count comes from the first answer only. With 0 the loop does not run and the cache sizes
  // stay as they were.
  const unsigned rounds = leaf.Eax & 0xFF;
  for (unsigned round = 1; round <= rounds; ++round) {
    DecodeDescriptorRound(record, leaf);
    // Each further round needs a fresh query of the same leaf; none is made after the last round.
    if (round < rounds) leaf = QueryCpuid(2);
  }
}

void DecodeExtendedFeatures(ProcessorIdentity& record) {
  AddFeatures(record, FeatureLeaf::Extended, QueryCpuid(ExtendedLeafBase + 1));
}

void ConfirmOsSseState(ProcessorIdentity& record, void (*sseInstruction)()) {
  // CPUID tells what the processor has, but SSE instructions still fault when the operating system
  // has not enabled them, so one is executed to find out. After a removal, TargetClassOf falls
  // back to the classes chosen by MMX, CMOV and FPU.
  if (RunsWithoutIllegalInstruction(sseInstruction)) return;
  for (ProcessorFeature feature : {FeatureSSE, FeatureSSE2, FeatureSSE3}) record.FeatureSet.Remove(feature);
}

void DecodeExtendedCacheLeaves(ProcessorIdentity& record) {
  const CpuidRegisters level1 = QueryCpuid(ExtendedLeafBase + 5);
  // Cyrix and Intel keep the L1 sizes found through leaf 2; other vendors, the unknown one
  // included, get theirs replaced.
  if (record.VendorIndex != VendorCyrix && record.VendorIndex != VendorIntel) {
    record.L1CodeCacheKB = static_cast<std::uint16_t>(Bits(level1.Edx, 31, 24));
    record.L1DataCacheKB = static_cast<std::uint16_t>(Bits(level1.Ecx, 31, 24));
  }
  const CpuidRegisters level2 = QueryCpuid(ExtendedLeafBase + 6);
  // The exceptions come before the general 16-bit field. For the Centaur models the size is only
  // the top byte: ECX 0x40040120 gives 64 there, where the general branch would read 0x4004, or
  // 16388. Whichever branch runs replaces the L2 size from leaf 2.
  if (record.VendorIndex == VendorAMD && (record.CpuidSignature & 0xFFF) == 0x630)
    record.L2CacheKB = 64;  // this part reports its level-2 size wrongly
  else if (record.VendorIndex == VendorCentaur && record.FamilyNumber == 6 &&
           (record.ModelNumber == 7 || record.ModelNumber == 8))
    record.L2CacheKB = static_cast<std::uint16_t>(Bits(level2.Ecx, 31, 24));
  else
    record.L2CacheKB = static_cast<std::uint16_t>(Bits(level2.Ecx, 31, 16));
}

void ProbeProcessor() {
  // Cleared before anything can throw, so an early error cannot leave values from a previous
  // probe.
  ProcessorRecord = ProcessorIdentity{};
  ProcessorIdentity& record = ProcessorRecord;
  try {
    if (!ProbeCpuidSupport()) {
      // Without CPUID the FPU is the one feature that can be recorded. It does not suffice for a
      // blended class, so the target becomes TargetRTLReplacement.
      if (ProbeFpuPresence()) record.FeatureSet.Add(FeatureFPU);
      return;
    }
    // The highest leaf guards the steps below, so that leaves 1 and 2 are queried only where the
    // source reports them.
    const std::uint32_t highestStandardLeaf = QueryCpuid(0).Eax;
    IdentifyVendor(record);
    if (highestStandardLeaf >= 1) DecodeStandardFeatures(record);
    if (highestStandardLeaf >= 2) DecodeCacheDescriptors(record);
    const std::uint32_t highestExtendedLeaf = QueryCpuid(ExtendedLeafBase).Eax;
    if (highestExtendedLeaf >= ExtendedLeafBase + 1) DecodeExtendedFeatures(record);
    // Tried only when SSE was reported, and after both feature steps, so that neither can add back
    // what it removes.
    if (record.FeatureSet.Has(FeatureSSE)) ConfirmOsSseState(record);
    // One guard covers both cache leaves: if the highest is ExtendedLeafBase + 5, the L1 sizes are
    // not read from there either.
    if (highestExtendedLeaf >= ExtendedLeafBase + 6) DecodeExtendedCacheLeaves(record);
  } catch (...) {
    // The probe reports nothing: what it could not find stays 0.
  }
}

std::uint8_t TargetClassOf(const ProcessorIdentity& record) {
  const ProcessorFeatureSet& features = record.FeatureSet;
  std::uint8_t target = TargetRTLReplacement;
  // Tested from the richest class down, since a processor with SSE2 normally has the lesser
  // features too and would otherwise stop at a lower class.
  if (features.Has(FeatureSSE2))
    target = TargetBlendedSSE2;
  else if (features.Has(FeatureSSE))
    target = TargetBlendedSSE;
  else if (features.Has(FeatureFPU) && features.Has(FeatureCMOV) && features.Has(FeatureMMX))
    target = TargetBlendedMMX;
  else if (features.Has(FeatureFPU) && features.Has(FeatureCMOV))
    target = TargetBlendedIA32;

  // Particular generations override the generic class, whatever the features.
  if (record.VendorIndex == VendorAMD && record.FamilyNumber == 15)
    return (record.BaseModelNumber == 11 || record.BaseModelNumber == 3) && features.Has(FeatureSSE3) ? TargetAMD64X2
                                                                                                    : TargetAMD64;
  if (record.VendorIndex == VendorIntel && record.FamilyNumber == 6) {
    if (record.ModelNumber == 13) return TargetDothan;
    if (record.ModelNumber == 14) return TargetYonah;
  }
  // Compares the effective model, so base model 6 with extended model 1 counts as 22 and is not
  // Presler. Models 3 to 5 and those above 6 keep the generic class.
  if (record.VendorIndex == VendorIntel && record.FamilyNumber == 15) {
    if (record.ModelNumber < 3) return TargetNorthwood;
    if (record.ModelNumber == 6) return TargetPresler;
  }
  return target;
}

void ClassifyProcessorTarget() { ProcessorTarget = TargetClassOf(ProcessorRecord); }

// May be called again after the source changes, as the table fuzzer does for its inputs: the
// record is cleared and the target recomputed each time.
void IdentifyProcessor() {
  ProbeProcessor();
  ClassifyProcessorTarget();
}

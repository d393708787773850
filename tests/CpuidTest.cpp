/*
 * Checks the processor probe by answering its CPUID requests from recorded or hand-built tables.
 * ProbeTable makes a table the active source, runs IdentifyProcessor and returns a copy of the
 * global ProcessorRecord, which the tests then compare field by field. The active source,
 * ProcessorRecord and ProcessorTarget are shared by the whole process, so a test that swaps the
 * source puts the real processor back before it ends. Classification and the check for SSE state
 * work on hand-filled records and need no source. The later tests cover the parser of the text
 * tables, the escaping of control characters, and the reading of tables from files and FIFOs.
 */
#include "ControlCharacters.h"
#include "CpuidFixtures.h"
#include "CpuidTestSupport.h"
#include "FileTestSupport.h"
#include "KestranoCPUID.h"
#include "X87.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <stdexcept>
#include <string>
#include <thread>

namespace {

// The result is copied out before the scoped source is destroyed and the real processor restored.
// ProcessorTarget is not part of the copy: it stays in its global, where a caller can read it
// until the next IdentifyProcessor.
ProcessorIdentity ProbeTable(const std::string& table) {
  ScopedCpuidSource source(table.c_str());
  IdentifyProcessor();
  return ProcessorRecord;
}

// What the probe must make of one recorded table. Model includes the extended model bits and
// BaseModel does not: signature 0x20FC2 has extended model 2 and model 12, so Model is 2 * 16 + 12
// = 44 and BaseModel is 12. Cache sizes are in KB, with 0 where none is found.
struct RecordedProcessor {
  CpuidFixture Fixture;
  std::uint8_t Vendor;
  std::uint32_t Signature;
  int Family, Model, BaseModel;
  const char* Features;
  int L1Code, L1Data, L2, L3;
  std::uint8_t Target;
};

// The feature text is compared as a whole, so its names must stand in the order FeatureSetText
// writes them. The fixture's name becomes the test's name, which GoogleTest requires to be unique
// and made of letters, digits and underscores.
const RecordedProcessor RecordedProcessors[] = {
    {PentiumIIICoppermine, VendorIntel, 0x68A, 6, 8, 8, "FPU TSC CX8 SEP CMOV MMX FXSR SSE", 16, 16, 256, 0,
     TargetBlendedSSE},
    // Leaf 2 names 0x40 before any level-2 descriptor, so it clears nothing.
    {Pentium4Northwood, VendorIntel, 0xF27, 15, 2, 2, "FPU TSC CX8 SEP CMOV MMX FXSR SSE SSE2", 12, 8, 512, 0,
     TargetNorthwood},
    {PentiumMDothan, VendorIntel, 0x6D6, 6, 13, 13, "FPU TSC CX8 SEP CMOV MMX FXSR SSE SSE2", 32, 32, 2048, 0,
     TargetDothan},
    {CoreDuoYonah, VendorIntel, 0x6EC, 6, 14, 14, "FPU TSC CX8 SEP CMOV MMX FXSR SSE SSE2 SSE3 MONITOR", 32, 32,
     2048, 0, TargetYonah},
    {Athlon64, VendorAMD, 0x20FC2, 15, 44, 12,
     "FPU TSC CX8 SEP CMOV MMX FXSR SSE SSE2 SSE3 LongMode MMXExt 3DNowExt 3DNow", 64, 64, 512, 0, TargetAMD64},
    {Athlon64X2, VendorAMD, 0x20FB1, 15, 43, 11,
     "FPU TSC CX8 SEP CMOV MMX FXSR SSE SSE2 SSE3 LongMode MMXExt 3DNowExt 3DNow", 64, 64, 512, 0, TargetAMD64X2},
    {CyrixMII, VendorCyrix, 0x601, 6, 0, 0, "FPU TSC CX8 CMOV MMX", 8, 8, 0, 0, TargetBlendedMMX},
    {LeafZeroOnly, VendorIntel, 0, 0, 0, 0, "3DNow", 0, 0, 0, 0, TargetRTLReplacement},
};

class RecordedProcessorTest : public testing::TestWithParam<RecordedProcessor> {};

TEST_P(RecordedProcessorTest, ProbeAndClassification) {
  const RecordedProcessor& expected = GetParam();
  const ProcessorIdentity record = ProbeTable(expected.Fixture.Table);
  EXPECT_EQ(record.VendorIndex, expected.Vendor);
  EXPECT_EQ(record.CpuidSignature, expected.Signature);
  EXPECT_EQ(record.FamilyNumber, expected.Family);
  EXPECT_EQ(record.ModelNumber, expected.Model);
  EXPECT_EQ(record.BaseModelNumber, expected.BaseModel);
  EXPECT_EQ(FeatureSetText(record.FeatureSet), expected.Features);
  EXPECT_EQ(record.L1CodeCacheKB, expected.L1Code);
  EXPECT_EQ(record.L1DataCacheKB, expected.L1Data);
  EXPECT_EQ(record.L2CacheKB, expected.L2);
  EXPECT_EQ(record.L3CacheKB, expected.L3);
  // EXPECT_EQ compares the two pointers here, not the characters. That works because both are
  // taken from the same table, and equal indexes give the same pointer.
  EXPECT_EQ(TargetNames[ProcessorTarget], TargetNames[expected.Target]);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RecordedProcessorTest, testing::ValuesIn(RecordedProcessors),
                         [](const auto& row) { return std::string(row.param.Fixture.Name); });

// SEP is bit 11 of leaf 1's EDX, the fourth register in the table rows below.
constexpr std::uint32_t SepBit = 1u << 11;

struct SepCase {
  // A reference to an array of 13 accepts just a literal of twelve characters and its terminator,
  // so a vendor string of the wrong length does not compile. Literals live as long as the program,
  // so the stored reference stays valid.
  const char (&Vendor)[13];
  std::uint32_t Signature;
  bool Kept;
};

class SepRule : public testing::TestWithParam<SepCase> {};

// SepBit is set in each row, so a missing feature means that the probe took it away. The rows sit
// on both sides of the limit: for Intel 0x632 loses the feature and 0x633 keeps it, while AMD
// keeps it even at 0x612.
TEST_P(SepRule, EarlyIntelSignaturesLoseIt) {
  const ProcessorIdentity record =
      ProbeTable(TableOf({VendorLeaf(1, GetParam().Vendor), {1, {GetParam().Signature, 0, 0, SepBit}}}));
  EXPECT_EQ(record.FeatureSet.Has(FeatureSEP), GetParam().Kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, SepRule,
                         testing::Values(SepCase{"GenuineIntel", 0x612, false}, SepCase{"GenuineIntel", 0x632, false},
                                         SepCase{"GenuineIntel", 0x633, true},
                                         // The top four bits do not count; the mask keeps
                                         // bits 12 and 13, so a processor type of 1 counts.
                                         SepCase{"GenuineIntel", 0xF0000632, false},
                                         SepCase{"GenuineIntel", 0x00001612, true},
                                         SepCase{"GenuineIntel", 0x00010612, true},
                                         SepCase{"AuthenticAMD", 0x612, true}));

struct SignatureCase {
  std::uint32_t Signature;
  int Family, Model, BaseModel;
};

class EffectiveFamilyAndModel : public testing::TestWithParam<SignatureCase> {};

// With family 15 the extended fields are added: 0x00020F30 gives model 2 * 16 + 3 = 35, and
// 0x00100F20 gives family 15 + 1 = 16. With family 6 they are ignored, so 0x000106E0 stays at
// model 14 although its extended model is 1. In the last row family 15 + 255 = 270 is stored as
// 14.
TEST_P(EffectiveFamilyAndModel, ExtendedFieldsCountOnlyForFamily15) {
  const ProcessorIdentity record =
      ProbeTable(TableOf({VendorLeaf(1, "GenuineIntel"), {1, {GetParam().Signature, 0, 0, 0}}}));
  EXPECT_EQ(record.FamilyNumber, GetParam().Family);
  EXPECT_EQ(record.ModelNumber, GetParam().Model);
  EXPECT_EQ(record.BaseModelNumber, GetParam().BaseModel);
}

INSTANTIATE_TEST_SUITE_P(Cases, EffectiveFamilyAndModel,
                         testing::Values(SignatureCase{0x00000F40, 15, 4, 4}, SignatureCase{0x00020F30, 15, 35, 3},
                                         SignatureCase{0x000106E0, 6, 14, 14}, SignatureCase{0x00100F20, 16, 2, 2},
                                         // 15 + 255 and 15 + 16 * 15 wrap modulo 256.
                                         SignatureCase{0x0FFF0FF0, 14, 255, 15}));

// Both calls set the same bit 3 of leaf 1's ECX, so the vendor string alone decides the result.
TEST(Probe, MonitorOnlyForIntel) {
  auto hasMonitor = [](const char(&vendor)[13]) {
    return ProbeTable(TableOf({VendorLeaf(1, vendor), {1, {0x6F0, 0, 1u << 3, 0}}})).FeatureSet.Has(FeatureMONITOR);
  };
  EXPECT_TRUE(hasMonitor("GenuineIntel"));
  EXPECT_FALSE(hasMonitor("AuthenticAMD"));
}

// The comparison covers all twelve characters, including the trailing space of the SiS string, and
// letter case counts. A highest leaf of 0 is enough, since the vendor comes from leaf 0 itself.
TEST(Probe, VendorStringsMatchExactly) {
  EXPECT_EQ(ProbeTable(TableOf({VendorLeaf(0, "SiS SiS SiS ")})).VendorIndex, VendorSiS);
  EXPECT_EQ(ProbeTable(TableOf({VendorLeaf(0, "Geode by NSC")})).VendorIndex, VendorNSC);
  EXPECT_EQ(ProbeTable(TableOf({VendorLeaf(0, "genuineintel")})).VendorIndex, VendorUnknown);
  EXPECT_EQ(ProbeTable(TableOf({VendorLeaf(0, "SiS SiS SiS_")})).VendorIndex, VendorUnknown);
}

// Leaf 2 with one round, EAX bytes 1 to 3 then EBX: the descriptors in order.
CpuidLeaf DescriptorLeaf(std::uint8_t first, std::uint8_t second) {
  // The low byte of EAX is the number of rounds and not a descriptor. 0x0A and 0x2C give
  // 0x002C0A01, and as bytes are decoded from the low end up, the first argument takes effect
  // before the second.
  return {2, {0x01u | static_cast<std::uint32_t>(first) << 8 | static_cast<std::uint32_t>(second) << 16, 0, 0, 0}};
}

// Descriptor 0x0A stands for 8 KB of level-1 data and 0x2C for 32 KB, so swapping the two swaps
// the result.
TEST(CacheDescriptors, TheLastDescriptorForAFieldWins) {
  EXPECT_EQ(ProbeTable(TableOf({VendorLeaf(2, "GenuineIntel"), DescriptorLeaf(0x0A, 0x2C)})).L1DataCacheKB, 32);
  EXPECT_EQ(ProbeTable(TableOf({VendorLeaf(2, "GenuineIntel"), DescriptorLeaf(0x2C, 0x0A)})).L1DataCacheKB, 8);
  // 0x40 (no level 3) clears it only once a level-2 size is known.
  EXPECT_EQ(ProbeTable(TableOf({VendorLeaf(2, "GenuineIntel"), DescriptorLeaf(0x29, 0x40)})).L3CacheKB, 4096);
  // After the count byte the order is 0x29 (level 3, 4096 KB), 0x43 (level 2, 512 KB) and, from
  // EBX, 0x40. By then a level-2 size is known, so 0x40 sets level 3 back to 0.
  const ProcessorIdentity withL2 = ProbeTable(
      TableOf({VendorLeaf(2, "GenuineIntel"), {2, {0x00432901u, 0x40, 0, 0}}}));
  EXPECT_EQ(withL2.L2CacheKB, 512);
  EXPECT_EQ(withL2.L3CacheKB, 0);
  // Bit 31 of a register is not examined: its bytes are decoded all the same.
  EXPECT_EQ(ProbeTable(TableOf({VendorLeaf(2, "GenuineIntel"), {2, {0x01, 0x80000044u, 0, 0}}})).L2CacheKB, 1024);
}

struct VendorDescriptorCase {
  const char (&Vendor)[13];
  int L1Code, L1Data;
};

class VendorDescriptors : public testing::TestWithParam<VendorDescriptorCase> {};

// 0x70 comes last on purpose. As later descriptors win, a probe that took it for a 12 KB code
// cache on Cyrix or NSC would overwrite the 8 KB that 0x80 gave. For the other two vendors 0x80
// must leave the data size at 0.
TEST_P(VendorDescriptors, Descriptors70And80DependOnTheVendor) {
  const ProcessorIdentity record = ProbeTable(TableOf({VendorLeaf(2, GetParam().Vendor), DescriptorLeaf(0x80, 0x70)}));
  EXPECT_EQ(record.L1CodeCacheKB, GetParam().L1Code);
  EXPECT_EQ(record.L1DataCacheKB, GetParam().L1Data);
}

INSTANTIATE_TEST_SUITE_P(Cases, VendorDescriptors,
                         testing::Values(VendorDescriptorCase{"CyrixInstead", 8, 8},
                                         VendorDescriptorCase{"Geode by NSC", 8, 8},
                                         VendorDescriptorCase{"GenuineIntel", 12, 0},
                                         VendorDescriptorCase{"CentaurHauls", 12, 0}));

// The low byte of the first answer asks for two rounds, and the request that returned it counts as
// the first. Round one ends with 0x0A, so decoding it alone would leave 8 KB of level-1 data and
// no level-2 size.
TEST(CacheDescriptors, EveryRoundIsRequestedAndDecoded) {
  // The test keeps its own pointer to the source so that it can read Requests after the probe.
  auto source = std::make_shared<SequencedCpuidSource>(std::map<std::uint32_t, std::deque<CpuidRegisters>>{
      {0, {VendorLeaf(2, "GenuineIntel").Registers}},
      {2, {{0x00002C02u, 0x0A, 0, 0}, {0x00000002u, 0x2C0A0000, 0x43, 0}}},
  });
  ScopedCpuidSource scoped(source);
  ProbeProcessor();
  // A third request would be answered too, with the second answer again, so the cache sizes could
  // not reveal it. This count does.
  EXPECT_EQ(source->Requests[2], 2);
  EXPECT_EQ(ProcessorRecord.L1DataCacheKB, 32);  // 0x2C of the second round came last
  EXPECT_EQ(ProcessorRecord.L2CacheKB, 512);
}

struct ExtendedCacheCase {
  const char* Name;
  const char (&Vendor)[13];
  std::uint32_t Signature;
  // The answer to leaf 0x80000000. The table holds leaves 0x80000005 and 0x80000006 in each case,
  // so a low value here tests that the probe respects the limit and not just that a leaf is
  // absent.
  std::uint32_t HighestExtendedLeaf;
  int L1Code, L1Data, L2;
};

class ExtendedCacheLeaves : public testing::TestWithParam<ExtendedCacheCase> {};

// The top bytes of leaf 0x80000005 give level 1: ECX 0x40 is 64 KB of data and EDX 0x20 is 32 KB
// of code. The upper half of ECX in leaf 0x80000006 gives level 2: 0x0100 is 256 KB. Leaf 2 names
// other sizes, 16 and 512, so each result shows which leaf it came from.
TEST_P(ExtendedCacheLeaves, VendorRules) {
  const ExtendedCacheCase& row = GetParam();
  const ProcessorIdentity record = ProbeTable(TableOf({
      VendorLeaf(2, row.Vendor),
      {1, {row.Signature, 0, 0, 0}},
      DescriptorLeaf(0x08, 0x43),  // L1 code 16, L2 512 from leaf 2
      {0x80000000, {row.HighestExtendedLeaf, 0, 0, 0}},
      {0x80000005, {0, 0, 0x40000000, 0x20000000}},
      {0x80000006, {0, 0, 0x01004000, 0}},
  }));
  EXPECT_EQ(record.L1CodeCacheKB, row.L1Code);
  EXPECT_EQ(record.L1DataCacheKB, row.L1Data);
  EXPECT_EQ(record.L2CacheKB, row.L2);
}

// Two rows correct the level-2 size by signature: AMD 0x630 counts as 64 KB, and Centaur 0x670
// takes just the top byte, 0x01, as 1 KB. In the last row the leaf 2 sizes stay, level 1 included,
// although leaf 0x80000005 is offered: AMD's level-1 sizes are replaced when 0x80000006 is offered
// as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedCacheLeaves,
    testing::Values(ExtendedCacheCase{"Amd", "AuthenticAMD", 0x6A0, 0x80000006, 32, 64, 256},
                    ExtendedCacheCase{"AmdWithWrongLevel2", "AuthenticAMD", 0x630, 0x80000006, 32, 64, 64},
                    ExtendedCacheCase{"CentaurModel7", "CentaurHauls", 0x670, 0x80000006, 32, 64, 1},
                    ExtendedCacheCase{"CentaurModel9", "CentaurHauls", 0x690, 0x80000006, 32, 64, 256},
                    ExtendedCacheCase{"IntelIgnoresLevel1Leaf", "GenuineIntel", 0x6F0, 0x80000006, 16, 0, 256},
                    ExtendedCacheCase{"CyrixIgnoresLevel1Leaf", "CyrixInstead", 0x600, 0x80000006, 16, 0, 256},
                    ExtendedCacheCase{"OnlyLeaf5Offered", "AuthenticAMD", 0x6A0, 0x80000005, 16, 0, 512}),
    [](const auto& row) { return std::string(row.param.Name); });

// The ud2 instruction is defined to raise an invalid-opcode exception, which stands in for an SSE
// instruction on a system without SSE state.
void RaiseIllegalInstruction() { asm volatile("ud2"); }

// FXSR stays although it is added together with the SSE members. The text reads "MMX FXSR" because
// it follows the order of the feature list, not the order of adding.
TEST(OsSseState, AFaultRemovesOnlyTheThreeSseMembers) {
  ProcessorIdentity record;
  for (ProcessorFeature feature : {FeatureFXSR, FeatureSSE, FeatureSSE2, FeatureSSE3, FeatureMMX})
    record.FeatureSet.Add(feature);
  ConfirmOsSseState(record, RaiseIllegalInstruction);
  EXPECT_EQ(FeatureSetText(record.FeatureSet), "MMX FXSR");
  // A probe that succeeds does not bring back what an earlier fault removed; it just leaves the
  // set as it is. The last step shows the same from the other side: SSE added by hand survives it.
  ConfirmOsSseState(record);  // this system has SSE state
  EXPECT_EQ(FeatureSetText(record.FeatureSet), "MMX FXSR");
  record.FeatureSet.Add(FeatureSSE);
  ConfirmOsSseState(record);
  EXPECT_TRUE(record.FeatureSet.Has(FeatureSSE));
}

TEST(Probe, WithoutCpuidOnlyTheFloatingPointUnitIsTested) {
  // The source holds a valid Intel leaf 0 but reports that there is no CPUID. An unknown vendor
  // and an empty request list together show that the probe did not ask it.
  auto source = std::make_shared<SequencedCpuidSource>(
      std::map<std::uint32_t, std::deque<CpuidRegisters>>{{0, {VendorLeaf(1, "GenuineIntel").Registers}}}, false);
  ScopedCpuidSource scoped(source);
  IdentifyProcessor();
  EXPECT_EQ(FeatureSetText(ProcessorRecord.FeatureSet), "FPU");
  EXPECT_EQ(ProcessorRecord.VendorIndex, VendorUnknown);
  EXPECT_TRUE(source->Requests.empty());
  // A floating-point unit without CMOV is not enough for a blended target.
  EXPECT_EQ(ProcessorTarget, TargetRTLReplacement);
  EXPECT_TRUE(ToolX87ControlWordInForce());
}

// Uses the machine's own CPUID, so it depends on the tests before it having restored the real
// source. It fails on a processor whose vendor string is not in the table.
TEST(Probe, ThisProcessor) {
  IdentifyProcessor();
  EXPECT_NE(ProcessorRecord.VendorIndex, VendorUnknown);
  EXPECT_GT(ProcessorRecord.FamilyNumber, 5);
  // Every processor that runs this build has SSE2.
  EXPECT_TRUE(ProcessorRecord.FeatureSet.Has(FeatureSSE2));
}

struct ClassCase {
  const char* Name;
  std::uint8_t Vendor;
  int Family, Model, BaseModel;
  std::vector<ProcessorFeature> Features;
  std::uint8_t Target;
};

class Classification : public testing::TestWithParam<ClassCase> {};

// Fills just the fields the table gives and classifies the record directly, without a probe. The
// casts narrow to the 8-bit fields of the record, so numbers in the table must stay within 0 to
// 255.
TEST_P(Classification, TargetClass) {
  ProcessorIdentity record;
  record.VendorIndex = GetParam().Vendor;
  record.FamilyNumber = static_cast<std::uint8_t>(GetParam().Family);
  record.ModelNumber = static_cast<std::uint8_t>(GetParam().Model);
  record.BaseModelNumber = static_cast<std::uint8_t>(GetParam().BaseModel);
  for (ProcessorFeature feature : GetParam().Features) record.FeatureSet.Add(feature);
  EXPECT_STREQ(TargetNames[TargetClassOf(record)], TargetNames[GetParam().Target]);
}

// Vendor, family and model are matched before features: Intel family 15 model 0 is TargetNorthwood
// with no features at all, and AMD family 15 is TargetAMD64 without SSE. AMD's X2 class needs both
// a matching model and SSE3. Where no such rule fits, as for AMD family 16, the features decide:
// SSE2 first, then SSE, then FPU and CMOV with or without MMX. SSE3 does not raise the class, so
// SSE with SSE3 is still TargetBlendedSSE.
const ClassCase ClassCases[] = {
    {"Empty", VendorUnknown, 0, 0, 0, {}, TargetRTLReplacement},
    {"FpuMmxWithoutCmov", VendorUnknown, 5, 0, 0, {FeatureFPU, FeatureMMX}, TargetRTLReplacement},
    {"FpuCmov", VendorCyrix, 6, 0, 0, {FeatureFPU, FeatureCMOV}, TargetBlendedIA32},
    {"FpuCmovMmx", VendorCentaur, 6, 0, 0, {FeatureFPU, FeatureCMOV, FeatureMMX}, TargetBlendedMMX},
    {"SseWithoutSse2", VendorUnknown, 6, 0, 0, {FeatureSSE, FeatureSSE3}, TargetBlendedSSE},
    {"Sse2WithoutSse", VendorUnknown, 6, 0, 0, {FeatureSSE2}, TargetBlendedSSE2},
    {"AmdX2", VendorAMD, 15, 35, 3, {FeatureSSE2, FeatureSSE3}, TargetAMD64X2},
    {"AmdX2Model11", VendorAMD, 15, 43, 11, {FeatureSSE3}, TargetAMD64X2},
    {"AmdModel3WithoutSse3", VendorAMD, 15, 35, 3, {FeatureSSE2}, TargetAMD64},
    {"AmdModel4WithSse3", VendorAMD, 15, 4, 4, {FeatureSSE3}, TargetAMD64},
    {"AmdWithoutSse", VendorAMD, 15, 4, 4, {FeatureFPU, FeatureCMOV}, TargetAMD64},
    {"AmdFamily16", VendorAMD, 16, 2, 2, {FeatureSSE2}, TargetBlendedSSE2},
    {"Dothan", VendorIntel, 6, 13, 13, {FeatureSSE2}, TargetDothan},
    {"Yonah", VendorIntel, 6, 14, 14, {FeatureSSE2}, TargetYonah},
    {"IntelFamily6Model15", VendorIntel, 6, 15, 15, {FeatureSSE2}, TargetBlendedSSE2},
    {"IntelFamily15Model0", VendorIntel, 15, 0, 0, {}, TargetNorthwood},
    {"IntelFamily15Model2", VendorIntel, 15, 2, 2, {FeatureSSE2}, TargetNorthwood},
    {"IntelFamily15Model3", VendorIntel, 15, 3, 3, {FeatureSSE2}, TargetBlendedSSE2},
    {"IntelFamily15Model4", VendorIntel, 15, 4, 4, {FeatureSSE}, TargetBlendedSSE},
    {"Presler", VendorIntel, 15, 6, 6, {FeatureSSE2}, TargetPresler},
    {"CentaurFamily15", VendorCentaur, 15, 2, 2, {FeatureSSE2}, TargetBlendedSSE2},
};

INSTANTIATE_TEST_SUITE_P(Cases, Classification, testing::ValuesIn(ClassCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(Tables, EveryIndexHasItsEntry) {
  for (std::size_t i = 0; i < ProcessorVendorCount; ++i) {
    EXPECT_NE(VendorNames[i], nullptr);
    // Leaf 0 delivers exactly twelve characters, so an entry of another length could not match.
    // VendorUnknown has an empty string because it is the result when nothing matches.
    EXPECT_EQ(std::strlen(VendorStrings[i]), i == VendorUnknown ? 0u : 12u) << i;
  }
  for (const char* name : TargetNames) EXPECT_GT(std::strlen(name), 0u);
  for (const char* name : FeatureNames) EXPECT_GT(std::strlen(name), 0u);
}

struct MalformedCase {
  const char* Name;
  const char* Table;
  const char* Message;
};

class MalformedTable : public testing::TestWithParam<MalformedCase> {};

// FAIL() records the failure and returns from the test, so a table that is wrongly accepted does
// not reach the catch. An exception of an unrelated type is not caught here, and GoogleTest
// reports it as a failure.
TEST_P(MalformedTable, NamesTheSourceAndLine) {
  try {
    ParseRecordedCpuid(GetParam().Table, "dump.txt");
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTable,
    testing::Values(
        MalformedCase{"Empty", "", "dump.txt: no CPUID table in it"},
        MalformedCase{"LeafBeforeHeader", "   0x00000000 0x00: eax=0x1 ebx=0x2 ecx=0x3 edx=0x4\n",
                      "dump.txt:1: CPUID line before the first \"CPU\" line"},
        MalformedCase{"MissingRegister", "CPU 0:\n   0x00000000 0x00: eax=0x1 ebx=0x2 ecx=0x3\n",
                      "dump.txt:2: not a CPUID line: \"   0x00000000 0x00: eax=0x1 ebx=0x2 ecx=0x3\""},
        MalformedCase{"NotHex", "CPU 0:\n\n   0x0000000g 0x00: eax=0x1 ebx=0x2 ecx=0x3 edx=0x4\n",
                      "dump.txt:3: not a CPUID line: \"   0x0000000g 0x00: eax=0x1 ebx=0x2 ecx=0x3 edx=0x4\""},
        MalformedCase{"TooWide", "CPU 0:\n   0x1 0x00: eax=0x123456789 ebx=0x2 ecx=0x3 edx=0x4\n",
                      "dump.txt:2: not a CPUID line: \"   0x1 0x00: eax=0x123456789 ebx=0x2 ecx=0x3 edx=0x4\""},
        MalformedCase{"TrailingText", "CPU 0:\n   0x1 0x00: eax=0x1 ebx=0x2 ecx=0x3 edx=0x4 x\n",
                      "dump.txt:2: not a CPUID line: \"   0x1 0x00: eax=0x1 ebx=0x2 ecx=0x3 edx=0x4 x\""},
        MalformedCase{"ProcessorsOutOfOrder", "CPU 0:\nCPU 2:\n", "dump.txt:2: processor 2 where 1 was expected"},
        MalformedCase{"TwoSingleTables", "CPU:\nCPU:\n",
                      "dump.txt:2: \"CPU:\" stands for the only processor of a table"},
        MalformedCase{"ControlBytesInTheLine", "CPU 0:\n\x1b]0;title\x07 eax=0x1\x7f\n",
                      "dump.txt:2: not a CPUID line: \"\\x1b]0;title\\x07 eax=0x1\\x7f\""},
        MalformedCase{"LeafTwice", "CPU:\n 0x1 0x0: eax=0x1 ebx=0x2 ecx=0x3 edx=0x4\n 0x1 0x0: eax=0x1 ebx=0x2 ecx=0x3 edx=0x4\n",
                      "dump.txt:3: leaf and sub-leaf given twice"}),
    [](const auto& row) { return std::string(row.param.Name); });

// The parameterized suite is registered as Cases/MalformedTable, so this plain test can use the
// name without mixing two fixture classes in one suite.
TEST(MalformedTable, ALongLineIsQuotedInPart) {
  // The escape bytes begin right where the quotation stops. The message must count them as they
  // stand in the input, 900, and not as the four characters each would take once escaped.
  const std::string line = std::string(100, 'x') + std::string(900, '\x1b');
  try {
    ParseRecordedCpuid("CPU 0:\n" + line + "\n", "dump.txt");
    FAIL() << "accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), "dump.txt:2: not a CPUID line: \"" + std::string(100, 'x') + "\" and 900 bytes more");
  }
}

TEST(ControlCharacters, EscapedByteByByteAndWellFormedUtf8Kept) {
  struct Case {
    const char* Name;
    std::string Text, Shown;
  };
  using namespace std::string_literals;
  // The rows test both sides of each limit. U+00A0 is kept while U+0080 and U+009B are escaped;
  // U+10FFFF is kept while the next code, F4 90 80 80, is not. The row with \0 needs the s suffix,
  // since a plain literal would end the string there. In the last row the two stray bytes are
  // escaped and the whole character that follows them is kept.
  const Case cases[] = {
      {"Printable", "Intel(R) Core(TM) 2.40GHz ~", "Intel(R) Core(TM) 2.40GHz ~"},
      {"TerminalSequences", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
      {"LowestAndDelete", "a\0b\t\r\n\x1f\x7f"s, "a\\x00b\\x09\\x0d\\x0a\\x1f\\x7f"},
      {"Utf8", "\xc2\xa0 \xc3\xa9 \xe2\x80\xa8 \xef\xbf\xbd \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
       "\xc2\xa0 \xc3\xa9 \xe2\x80\xa8 \xef\xbf\xbd \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
      // U+009B, the one-character CSI, in UTF-8 and as a lone byte.
      {"C1Controls", "\xc2\x80 \xc2\x9b \x9b", "\\xc2\\x80 \\xc2\\x9b \\x9b"},
      {"Overlong", "\xc0\xaf \xc1\xbf \xe0\x9f\xbf \xf0\x8f\xbf\xbf",
       "\\xc0\\xaf \\xc1\\xbf \\xe0\\x9f\\xbf \\xf0\\x8f\\xbf\\xbf"},
      {"SurrogateAndBeyondTheLast", "\xed\xa0\x80 \xf4\x90\x80\x80 \xff",
       "\\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xff"},
      // A character cut short, at the end and before another.
      {"Truncated", "\xe2\x82\xe2\x82\xac\xf0\x9f\x98", "\\xe2\\x82\xe2\x82\xac\\xf0\\x9f\\x98"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(EscapeControlCharacters(row.Text), row.Shown);
  }
}

// The first processor's lines end with CR LF and the second's with LF, and both must parse. A
// direct Query is answered for processor 0.
TEST(RecordedTable, AnswersPerProcessorAndZerosForMissingLeaves) {
  const RecordedCpuidSource source = ParseRecordedCpuid(
      "CPU 0:\r\n   0x00000001 0x00: eax=0x1 ebx=0x00000000 ecx=0x0 edx=0x0\r\n"
      "CPU 1:\n   0x00000001 0x00: eax=0x1 ebx=0x07000000 ecx=0x0 edx=0x0\n"
      "   0x00000004 0x01: eax=0x5 ebx=0x0 ecx=0x0 edx=0x0\n",
      "two");
  EXPECT_EQ(source.LogicalProcessorCount(), 2u);
  EXPECT_EQ(source.Query(1, 0), (CpuidRegisters{1, 0, 0, 0}));
  EXPECT_EQ(source.Query(7, 0), CpuidRegisters{});
  UseCpuidSource(std::make_shared<RecordedCpuidSource>(source));
  // The work reaches the table through QueryCpuid and the active source, so the source must be
  // installed first. The top byte of leaf 1's EBX is 0 for the first processor and 7 for the
  // second, which shows that each run sees its own processor and that the results keep their
  // order.
  EXPECT_EQ(ActiveCpuidSource().RunOnEachLogicalProcessor(2, [] { return QueryCpuid(1).Ebx >> 24; }),
            (std::vector<std::uint32_t>{0, 7}));
  // The table has two processors, so asking for three throws instead of repeating one or making up
  // zeros.
  EXPECT_THROW(ActiveCpuidSource().RunOnEachLogicalProcessor(3, [] { return 0u; }), std::out_of_range);
  UseCpuidSource(std::make_shared<ProcessorCpuidSource>());
}

// FIFOs, devices and the system's texts of Linux.
#if !defined(_WIN32)
TEST(RecordedFile, WhatHoldsNoTableIsRefusedNamingIt) {
  TemporaryDirectory directory;
  const std::string fifo = directory.File("dump.fifo");
  // Stops the test when the FIFO cannot be made; otherwise its row would test a missing file
  // instead.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string missing = directory.File("missing.cpuid");
  struct Case {
    std::string Path, Message;
  };
  const Case cases[] = {
      // Endless: refused before a byte is read.
      {"/dev/zero", "Cannot read file \"/dev/zero\". Is not a regular file"},
      // No writer will come: refused after the short wait for one.
      {fifo, "Cannot read file \"" + fifo + "\". Has no writer"},
      {missing, "Cannot open file \"" + missing + "\". No such file or directory"},
      {"/", "Cannot read file \"/\". Is a directory"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.Path);
    EXPECT_EQ(FileErrorOf([&] { ReadRecordedCpuidFile(row.Path); }), row.Message);
  }
}

// A limit equal to the table's size is accepted, and one byte less is refused. The same must hold
// for a FIFO, whose size is not known before it is read.
TEST(RecordedFile, AFileOrAFifoIsReadUpToTheLimit) {
  TemporaryDirectory directory;
  const std::string table = PentiumIIICoppermine.Table;
  const std::string file = directory.File("dump.cpuid");
  const std::string fifo = directory.File("dump.fifo");
  WriteBytes(file, table);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {file, fifo}) {
    for (const std::size_t limit : {table.size(), table.size() - 1}) {
      SCOPED_TRACE(path + ", limit " + std::to_string(limit));
      std::thread writer;
      // Opening a FIFO for writing waits until a reader opens it, so the write needs a thread of
      // its own. The bytes can be read just once, hence a new writer for each limit.
      if (path == fifo) writer = std::thread([&] { WriteBytes(fifo, table); });
      std::uint32_t processors = 0;
      const std::string error =
          FileErrorOf([&] { processors = ReadRecordedCpuidFile(path, limit).LogicalProcessorCount(); });
      // Joined before the checks, because destroying a thread that is still joinable ends the
      // program. For the plain file no thread was started and there is nothing to join.
      if (writer.joinable()) writer.join();
      if (limit == table.size()) {
        EXPECT_EQ(error, "");
        EXPECT_EQ(processors, 1u);
      } else {
        EXPECT_EQ(error, "Cannot read file \"" + path + "\". Is larger than the limit of " + std::to_string(limit) +
                             " bytes");
      }
    }
  }
}
#endif

}  // namespace

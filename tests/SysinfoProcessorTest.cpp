/*
 * Turns recorded CPUID tables into processor counts, descriptions and feature lists, and tests
 * thread pinning and clock measurement. A ScopedCpuidSource puts its table in place for one scope,
 * so it has to exist before the call under test. The pinning tests use the real processors and
 * change the calling thread's affinity, which a guard object restores. The clock arithmetic runs
 * on stepping fake counters, which make it exact, while one test measures the real machine.
 */
#include "ClockRate.h"
#include "CpuidFixtures.h"
#include "CpuidTestSupport.h"
#include "KestranoCPUID.h"
#include "OperatingSystemError.h"
#include "ProcessorDescription.h"
#include "ProcessorThreads.h"
#include "Topology.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sched.h>
#endif

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

struct TopologyCase {
  CpuidFixture Fixture;
  std::uint32_t Logical, ThreadsPerCore, CoresPerPackage;
  // The text that follows from the three numbers: 2 logical processors with 2 threads per core
  // make one core and one physical CPU, while 2, 1 and 1 make two physical CPUs.
  const char* Counts;
};

class TopologyTest : public testing::TestWithParam<TopologyCase> {};

TEST_P(TopologyTest, CountsFromTheRecordedProcessors) {
  ScopedCpuidSource source(GetParam().Fixture.Table);
  const ProcessorTopology topology = DetectTopology();
  EXPECT_EQ(topology.LogicalProcessors, GetParam().Logical);
  EXPECT_EQ(topology.ThreadsPerCore, GetParam().ThreadsPerCore);
  EXPECT_EQ(topology.CoresPerPackage, GetParam().CoresPerPackage);
  EXPECT_EQ(ProcessorCountText(topology), GetParam().Counts);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, TopologyTest,
    testing::Values(TopologyCase{CoreDuoYonah, 2, 1, 2, ", 2 CPU cores, 1 physical CPUs"},
                    TopologyCase{Athlon64X2, 2, 1, 2, ", 2 CPU cores, 1 physical CPUs"},
                    TopologyCase{Pentium4HyperThreading, 2, 2, 1, ", 2 logical CPUs, 1 physical CPUs"},
                    // All APIC ids even: the announced second thread is not active.
                    TopologyCase{Pentium4HyperThreadingOff, 2, 1, 1, ", 2 physical CPUs"},
                    TopologyCase{Pentium4Northwood, 1, 1, 1, ""}, TopologyCase{LeafZeroOnly, 1, 1, 1, ""}),
    [](const auto& row) { return std::string(row.param.Fixture.Name); });

// Leaf 4 holds the number of cores less one in the top six bits of EAX: 0x0C000000 >> 26 is 3, so
// 4 cores. The multi-threading flag, bit 28 of EDX in leaf 1, is clear, and that must not keep
// leaf 4 from being used.
TEST(Topology, IntelCountsCoresFromLeaf4EvenWithoutTheMultiThreadingFlag) {
  ScopedCpuidSource source(TableOf({VendorLeaf(4, "GenuineIntel"), {1, {0x6F0, 0x00040000, 0, 0}},
                                    {4, {0x0C000000, 0, 0, 0}}})
                               .c_str());
  const ProcessorTopology topology = DetectTopologyIntel();
  EXPECT_EQ(topology.CoresPerPackage, 4u);
  EXPECT_EQ(topology.ThreadsPerCore, 1u);
}

TEST(Topology, FewerLogicalProcessorsThanCoresStillGiveOneThreadPerCore) {
  // The multi-threading flag, 2 logical processors per package, 4 cores.
  ScopedCpuidSource source(TableOf({VendorLeaf(4, "GenuineIntel"), {1, {0x6F0, 0x00020000, 0, 1u << 28}},
                                    {4, {0x0C000000, 0, 0, 0}}})
                               .c_str());
  // In whole numbers 2 / 4 is 0, a thread count no core can have, so the result has a floor of 1.
  EXPECT_EQ(DetectTopologyIntel().ThreadsPerCore, 1u);
}

// Leaf 0x80000000 names 0x80000006 as the highest extended leaf, so the core count in 0x80000008
// is out of reach. Both values stay at 1 although leaf 1 announces 2 logical processors.
TEST(Topology, AmdWithoutLeaf80000008KeepsOnePerPackage) {
  ScopedCpuidSource source(TableOf({VendorLeaf(1, "AuthenticAMD"), {1, {0xF48, 0x00020000, 0, 1u << 28}},
                                    {0x80000000, {0x80000006, 0, 0, 0}}})
                               .c_str());
  const ProcessorTopology topology = DetectTopologyAmd();
  EXPECT_EQ(topology.CoresPerPackage, 1u);
  EXPECT_EQ(topology.ThreadsPerCore, 1u);
}

TEST(ApicIdThreads, RunOnEveryProcessorOfThisMachine) {
  ProcessorTopology topology;
  topology.LogicalProcessors = ActiveCpuidSource().LogicalProcessorCount();
  const auto started = std::chrono::steady_clock::now();
  AnyOddApicId(topology);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
}

// The system's codes and the affinity calls of Linux; Windows has its own tests of them.
#if !defined(_WIN32)
TEST(ApicIdThreads, ARefusedPinningIsTheOperatingSystemError) {
  try {
    RunPinnedOnEachProcessor({0, -1}, ApicIdThread, std::chrono::milliseconds(1000));
    FAIL() << "pinning to no processor was accepted";
  } catch (const OperatingSystemError& error) {
    EXPECT_EQ(error.Code(), EINVAL);
    // EINVAL is 22 on Linux. With start position 0, rfind can match only at the beginning, so the
    // system's own wording after the first line is left open.
    EXPECT_EQ(std::string(error.what()).rfind("System Error.  Code: 22.\n", 0), 0u);
  }
}

TEST(ApicIdThreads, AWaitThatRunsOutIsTheOperatingSystemError) {
  try {
    RunPinnedOnEachProcessor({0}, [] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      return 1u;
    }, std::chrono::milliseconds(10));
    FAIL() << "the wait did not run out";
  } catch (const OperatingSystemError& error) {
    EXPECT_EQ(error.Code(), ETIMEDOUT);
  }
  // The thread still running writes into its own slot, which outlives the call.
}

// The calling thread allowed on fewer processors, as `taskset -c` allows a
// program, and given its old mask back.
class ScopedThreadAffinity {
 public:
  // Process id 0 means the calling thread, so the object must be made and destroyed on the same
  // thread. The destructor also runs when a failed ASSERT or an exception ends the test early.
  ScopedThreadAffinity() {
    if (sched_getaffinity(0, sizeof saved_, &saved_) != 0) RaiseLastOSError();
  }
  ~ScopedThreadAffinity() { sched_setaffinity(0, sizeof saved_, &saved_); }
  ScopedThreadAffinity(const ScopedThreadAffinity&) = delete;
  ScopedThreadAffinity& operator=(const ScopedThreadAffinity&) = delete;

  bool Allows(int processor) const { return CPU_ISSET(processor, &saved_); }
  void AllowOnly(int processor) {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    if (sched_setaffinity(0, sizeof only, &only) != 0) RaiseLastOSError();
  }

 private:
  cpu_set_t saved_;
};

// A failed sched_getcpu gives -1, which becomes 4294967295 here and matches no expected processor.
std::uint32_t ProcessorRunningThisThread() { return static_cast<std::uint32_t>(sched_getcpu()); }

TEST(ApicIdThreads, AProcessorOutsideTheCallersMaskRunsThePinnedThreadOrIsRefused) {
  ScopedThreadAffinity affinity;
  const std::vector<int> online = OnlineProcessorIds();
  const auto allowed = std::find_if(online.begin(), online.end(), [&](int id) { return affinity.Allows(id); });
  ASSERT_NE(allowed, online.end());
  // One the process may not use if there is one, else any other: the caller
  // is kept to the first it may use.
  auto outside = std::find_if(online.begin(), online.end(), [&](int id) { return !affinity.Allows(id); });
  // With processors 0 to 3 online and a saved mask of 0 and 1, allowed is 0 and outside is 2. With
  // all four in the mask the first search finds nothing, and this one picks 1.
  if (outside == online.end())
    outside = std::find_if(online.begin(), online.end(), [&](int id) { return id != *allowed; });
  if (outside == online.end()) GTEST_SKIP() << "a single processor is online";
  // A new Linux thread inherits its creator's mask, so this narrowing puts the second processor
  // outside what a thread started from here begins with.
  affinity.AllowOnly(*allowed);
  try {
    const std::vector<std::uint32_t> ran =
        RunPinnedOnEachProcessor({*allowed, *outside}, ProcessorRunningThisThread, std::chrono::milliseconds(1000));
    EXPECT_EQ(ran, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(*allowed),
                                               static_cast<std::uint32_t>(*outside)}));
  } catch (const OperatingSystemError& error) {
    // The system's refusal to pin there, never a wait that ran out.
    EXPECT_EQ(error.Code(), EINVAL) << error.what();
  }
}
#endif

// Counts as the arithmetic expects: the performance counter advances by a
// fixed step per reading and the time-stamp counter by a fixed multiple.
class SteppingCounters final : public ClockRateCounters {
 public:
  SteppingCounters(std::int64_t frequency, std::int64_t step, std::uint64_t ticksPerCount)
      : frequency_(frequency), step_(step), ticksPerCount_(ticksPerCount) {}
  std::int64_t PerformanceFrequency() override { return frequency_; }
  std::int64_t PerformanceCounter() override {
    Readings.push_back(now_);
    const std::int64_t reading = now_;
    now_ += step_;
    return reading;
  }
  // Reads the position shared with PerformanceCounter without moving it. Two time-stamp readings
  // therefore differ by ticksPerCount_ times the counts stepped in between: 2,500,000 counts at
  // 300 ticks are 750,000,000.
  std::uint64_t TimeStampCounter() override { return static_cast<std::uint64_t>(now_) * ticksPerCount_; }
  std::vector<std::int64_t> Readings;

 private:
  std::int64_t frequency_, step_, now_ = 1000;
  std::uint64_t ticksPerCount_;
};

TEST(ClockRate, TicksTimesFrequencyOverTheCountedInterval) {
  // 10 MHz counter read in steps that end the second wait exactly 2,500,000
  // counts after its start, with 300 ticks per count: 750,000,000 ticks.
  SteppingCounters counters(10'000'000, 2'500'000, 300);
  // 750,000,000 * 10,000,000 / 2,500,000 is 3,000,000,000; a double holds these values exactly, so
  // no tolerance is needed.
  EXPECT_EQ(MeasureClockRateWith(counters), 3'000'000'000.0);
  // The first wait runs to start + f div 2, the second to its start + f div 4.
  EXPECT_EQ(counters.Readings, (std::vector<std::int64_t>{1000, 2'501'000, 5'001'000, 7'501'000, 10'001'000}));
}

TEST(ClockRate, WaitsAreWholeDivisionsOfTheFrequency) {
  // This frequency divides evenly by neither 2 nor 4: the quotients 1,789,772.5 and 894,886.25
  // lose their fractions. A step of 1 lets a wait end on its exact count instead of overshooting.
  SteppingCounters counters(3'579'545, 1, 1);
  MeasureClockRateWith(counters);
  const std::vector<std::int64_t>& readings = counters.Readings;
  // The first wait ends at start + 1,789,772, the second at its start + 894,886.
  EXPECT_EQ(readings[1789772], 1000 + 1789772);
  EXPECT_EQ(readings.back() - readings[1789773], 894886);
}

TEST(ClockRate, MeasuredOnceThisMachine) {
  const double first = MeasureClockRate();
  const auto started = std::chrono::steady_clock::now();
  // Measuring again would mean waiting half a second and then a quarter by the divisions tested
  // above. An equal value within 50 milliseconds shows that the first result is kept.
  EXPECT_EQ(MeasureClockRate(), first);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
  EXPECT_GT(first, 1e8);
}

struct DescriptionCase {
  CpuidFixture Fixture;
  const char* Description;
};

class DescriptionTest : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionTest, FromTheRecordedProcessor) {
  ScopedCpuidSource source(GetParam().Fixture.Table);
  IdentifyProcessor();
  EXPECT_EQ(ComposeProcessorDescription(2'394'567'890.0), GetParam().Description);
}

// A known name is followed by the identification in brackets; without a name the identification
// stands alone, and LeafZeroOnly has neither. The numbers are hexadecimal, with family 15 padded
// to 00F and its model to two digits, while family 6 is not padded.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, DescriptionTest,
    testing::Values(
        DescriptionCase{PentiumIIICoppermine,
                        "Intel Pentium III [Coppermine] (GenuineIntel, type 0, family 6, model 8, stepping A), "
                        "2394.6 MHz"},
        DescriptionCase{Pentium4Northwood,
                        "Intel(R) Pentium(R) 4 CPU 2.40GHz (GenuineIntel, type 0, family 00F, model 02, stepping 7), "
                        "2394.6 MHz"},
        DescriptionCase{Athlon64X2,
                        "AMD Athlon(tm) 64 X2 Dual Core Processor 3800+ (AuthenticAMD, type 0, family 00F, model 2B, "
                        "stepping 1), 2394.6 MHz, 2 CPU cores, 1 physical CPUs"},
        DescriptionCase{CyrixMII, "CyrixInstead, type 0, family 6, model 0, stepping 1, 2394.6 MHz"},
        DescriptionCase{LeafZeroOnly, ", 2394.6 MHz"}),
    [](const auto& row) { return std::string(row.param.Fixture.Name); });

// 0x20202020 is four spaces and 0x09 a tab, so trimming leaves nothing of the brand, yet its
// leading space and brackets remain. The signature 0x11F41 splits into extended model 1, type 1,
// family F, model 4 and stepping 1.
TEST(Description, AnEmptyBrandStringStillFramesTheIdentification) {
  ScopedCpuidSource source(TableOf({VendorLeaf(1, "GenuineIntel"), {1, {0x11F41, 0, 0, 0}},
                                    {0x80000000, {0x80000004, 0, 0, 0}}, {0x80000002, {0x20202020, 0x09, 0, 0}}})
                               .c_str());
  EXPECT_EQ(ComposeProcessorDescription(1e9),
            " (GenuineIntel, type 1, family 00F, model 14, stepping 1), 1000.0 MHz");
}

TEST(Description, ExtendedFamilyShowsSixteenFold) {
  // The fields are extended family 1, family F, model 2 and stepping A, so the family is 15 + 1 *
  // 16 = 31, hexadecimal 01F. In 0x000306A9 below, family 6 leaves the extended model 3 out.
  const ProcessorSignature signature = SplitSignature(0x00100F2A);
  EXPECT_EQ(signature.DisplayFamily, 31u);
  EXPECT_EQ(IdentificationText("AuthenticAMD", signature), "AuthenticAMD, type 0, family 01F, model 02, stepping A");
  // Outside family 15 the extended fields are not shown.
  EXPECT_EQ(SplitSignature(0x000306A9).DisplayModel, 10u);
}

// The numbers are logical processors, threads per core and cores per package: 16 / 2 gives 8
// cores, and 8 / 4 gives 2 physical CPUs. A single logical processor gives no text, whatever the
// others claim.
TEST(Description, CountPieces) {
  EXPECT_EQ(ProcessorCountText({1, 2, 2}), "");
  EXPECT_EQ(ProcessorCountText({2, 2, 1}), ", 2 logical CPUs, 1 physical CPUs");
  EXPECT_EQ(ProcessorCountText({4, 1, 2}), ", 4 CPU cores, 2 physical CPUs");
  EXPECT_EQ(ProcessorCountText({16, 2, 4}), ", 16 logical CPUs, 8 CPU cores, 2 physical CPUs");
  // A table that claims more than there are: counts that still agree.
  EXPECT_EQ(ProcessorCountText({4, 1, 256}), ", 4 CPU cores, 1 physical CPUs");
  // Here 2 cores / 256 is 0 and is raised to 1 physical CPU; in the next row 4 / 8 likewise
  // becomes one core.
  EXPECT_EQ(ProcessorCountText({4, 2, 256}), ", 4 logical CPUs, 2 CPU cores, 1 physical CPUs");
  EXPECT_EQ(ProcessorCountText({4, 8, 1}), ", 4 logical CPUs, 1 physical CPUs");
}

TEST(VendorAndFeatures, NamesTheVendorAndFourExtensions) {
  {
    ScopedCpuidSource source(CoreDuoYonah.Table);
    IdentifyProcessor();
    EXPECT_EQ(VendorAndFeaturesText(), "Intel MMX SSE SSE2 SSE3");
  }
  {
    // Bit 0 of EDX is none of the four extensions, so the vendor stands alone, without a trailing
    // space.
    ScopedCpuidSource source(TableOf({VendorLeaf(1, "CyrixInstead"), {1, {0x520, 0, 0, 0x1}}}).c_str());
    IdentifyProcessor();
    EXPECT_EQ(VendorAndFeaturesText(), "Cyrix");
  }
}

}  // namespace

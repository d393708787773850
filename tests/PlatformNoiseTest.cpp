// The readers of what disturbs timings, over a fake processor tree, and the
// pin of the timed runs.

#include "FileTestSupport.h"
#include "NoiseSources.h"
#include "ProcessorPin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace {

// Linux's own files; Windows has none of them.
#if !defined(_WIN32)
void WriteSetting(const TemporaryDirectory& tree, const std::string& relative, const std::string& text) {
  // The parent folders are made first because a stream doesn't create them. The unnamed stream
  // closes at the end of its statement, so the text is in the file before a reader looks.
  const std::filesystem::path path = tree.Path() / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// cpu10 is written before cpu0 but must come second. The cpufreq and cpuidle folders share the
// prefix without a number after it, so their contents must not show up in the list.
TEST(NoiseSources, GovernorsOfTheNumberedProcessorsInNumberOrder) {
  TemporaryDirectory tree;
  WriteSetting(tree, "cpu10/cpufreq/scaling_governor", "powersave\n");
  WriteSetting(tree, "cpu0/cpufreq/scaling_governor", "performance\n");
  WriteSetting(tree, "cpu2/online", "1\n");  // no frequency driver: no governor
  WriteSetting(tree, "cpufreq/policy0/scaling_governor", "ignored\n");
  WriteSetting(tree, "cpuidle/current_driver", "none\n");
  EXPECT_EQ(ReadScalingGovernors(tree.Path().string()), (std::vector<std::string>{"performance", "powersave"}));
}

TEST(NoiseSources, BoostSettingsAreTheirFirstLineTrimmed) {
  TemporaryDirectory tree;
  // Asked before the files exist: a missing setting is nullopt, not an empty text.
  EXPECT_EQ(ReadNoTurboSetting(tree.Path().string()), std::nullopt);
  EXPECT_EQ(ReadBoostSetting(tree.Path().string()), std::nullopt);
  WriteSetting(tree, "intel_pstate/no_turbo", "0\n");
  WriteSetting(tree, "cpufreq/boost", " 1 \nsecond line\n");
  EXPECT_EQ(ReadNoTurboSetting(tree.Path().string()), "0");
  EXPECT_EQ(ReadBoostSetting(tree.Path().string()), "1");
}

TEST(NoiseSources, AMissingTreeHasNoGovernorsAndTheLoadIsRead) {
  EXPECT_TRUE(ReadScalingGovernors("/nonexistent/cpu").empty());
  const std::optional<double> load = ReadLoadAverage();
  ASSERT_TRUE(load.has_value());
  EXPECT_GE(*load, 0);
}
#endif

TEST(ProcessorPin, KeepsTheThreadOnOneProcessorAndGivesTheRestBack) {
  const std::vector<int> before = AllowedProcessors();
  ASSERT_FALSE(before.empty());
  {
    // The last allowed processor is used because a fixed number such as 0 might be outside the set
    // this process may run on.
    const ScopedProcessorPin pin(before.back());
    EXPECT_EQ(AllowedProcessors(), std::vector<int>{before.back()});
  }
  EXPECT_EQ(AllowedProcessors(), before);
  {
    // Without a number the pin leaves the allowed set alone.
    const ScopedProcessorPin none(std::nullopt);
    EXPECT_EQ(AllowedProcessors(), before);
  }
}

// The kernel's reason; Windows has its own test of a refusal.
#if !defined(_WIN32)
TEST(ProcessorPin, ARefusalSaysWhichProcessorAndWhy) {
  const std::vector<int> before = AllowedProcessors();
  // The three numbers must be refused with the same reason; for -1 the text is "cannot pin to
  // processor -1: Invalid argument".
  for (int processor : {LargestProcessorNumber, LargestProcessorNumber + 1, -1}) {
    try {
      const ScopedProcessorPin pin(processor);
      ADD_FAILURE() << "pinned to " << processor;
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(std::string(error.what()),
                "cannot pin to processor " + std::to_string(processor) + ": Invalid argument");
    }
    // A constructor that throws gets no destructor call, so nothing would restore the set
    // afterwards; the refusal itself must leave it unchanged.
    EXPECT_EQ(AllowedProcessors(), before);
  }
}
#endif

}  // namespace

/*
 * Gathers the conditions of the machine and the build that can disturb timings and puts each into
 * a sentence for the user. ReadNoiseReadings does the querying and NoiseWarnings only looks at the
 * readings it is given, so the wording and thresholds can be tried with hand-made readings. The
 * checks are independent, and the warnings come out in the order of the checks.
 */
#include "NoiseWarnings.h"

#include "CpuidSource.h"
#include "NoiseSources.h"
#include "ProcessorThreads.h"
#include "TimedRun.h"

#include <algorithm>
#include <cstdio>

namespace {

// Bit 31 of ECX in CPUID leaf 1, which hypervisors set for their guests.
constexpr std::uint32_t HypervisorPresentBit = 1u << 31;

std::string OneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// "processor" or "processors" after the count.
std::string Processors(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " processor" : " processors");
}

}  // namespace

std::vector<std::string> NoiseWarnings(const NoiseReadings& readings) {
  std::vector<std::string> warnings;
  // One sentence per governor other than the steady one, in the order first seen.
  std::vector<std::string> named;
  for (const std::string& governor : readings.Governors) {
    // A governor already named is skipped, since its one sentence carries the count over all
    // processors.
    if (governor == SteadyGovernor || std::find(named.begin(), named.end(), governor) != named.end()) continue;
    named.push_back(governor);
    const auto count =
        static_cast<std::size_t>(std::count(readings.Governors.begin(), readings.Governors.end(), governor));
    warnings.push_back("The frequency governor is \"" + governor + "\" on " + std::to_string(count) + " of " +
                       Processors(readings.Governors.size()) + ", not \"" + SteadyGovernor +
                       "\": the clock rate can change during the timed runs.");
  }
  // The two settings have opposite senses: no_turbo at 0 means turbo is on, boost at 1 means boost
  // is on. Any other value gives no warning.
  if (readings.NoTurbo == "0")
    warnings.push_back("Turbo is on (intel_pstate/no_turbo is 0): the clock rate follows the temperature and the "
                       "load.");
  if (readings.Boost == "1")
    warnings.push_back("Frequency boost is on (cpufreq/boost is 1): the clock rate follows the temperature and the "
                       "load.");
  if (readings.Hypervisor)
    warnings.push_back("The tool runs under a hypervisor (CPUID reports one): other guests share the processors.");
  // Multiplied rather than divided, so that the quarter is not rounded. On 8 processors a load of
  // 2.0 gives 8 and stays quiet, 2.1 gives 8.4 and warns; a missing load average is passed over.
  if (readings.LoadAverage && *readings.LoadAverage * 4 > readings.Processors)
    warnings.push_back("The load average is " + OneDecimal(*readings.LoadAverage) + " on " +
                       Processors(readings.Processors) +
                       ", above a quarter of them: other work competes with the timed runs.");
  if (!readings.Pinned)
    warnings.push_back("The timed runs are not pinned to a processor (--pin CPU): the system may move them between "
                       "processors.");
  if (!readings.Optimised)
    warnings.push_back("This build is not optimised: the timed loops do not run as they would in a release build.");
  return warnings;
}

NoiseReadings ReadNoiseReadings(bool pinned) {
  NoiseReadings readings;
  readings.Governors = ReadScalingGovernors();
  readings.NoTurbo = ReadNoTurboSetting();
  readings.Boost = ReadBoostSetting();
  // Leaf 0 returns the highest basic leaf in EAX, so leaf 1 is asked for only where it exists.
  readings.Hypervisor = QueryCpuid(0).Eax >= 1 && (QueryCpuid(1).Ecx & HypervisorPresentBit) != 0;
  readings.LoadAverage = ReadLoadAverage();
  readings.Processors = OnlineProcessorCount();
  readings.Pinned = pinned;
  readings.Optimised = TimedLoopsAreOptimised();
  return readings;
}

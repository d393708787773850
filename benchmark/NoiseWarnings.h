#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What could make the timings of this machine unsteady, as the readings
// show it, each said in one sentence.

struct NoiseReadings {
  std::vector<std::string> Governors;   // the frequency governor of each processor that has one
  std::optional<std::string> NoTurbo;   // intel_pstate/no_turbo: "0" lets the clock boost
  std::optional<std::string> Boost;     // cpufreq/boost: "1" lets the clock boost
  bool Hypervisor = false;              // CPUID leaf 1, ECX bit 31
  std::optional<double> LoadAverage;    // of the last minute
  std::uint32_t Processors = 1;         // online
  bool Pinned = false;                  // the timed runs keep to one processor
  bool Optimised = true;                // the timed loops were compiled with optimisation
};

// The frequency governor that keeps the clock at its highest.
inline constexpr const char* SteadyGovernor = "performance";

// One sentence for each thing the readings show, in the order of the fields;
// none for a steady machine. A load average counts above a quarter of the
// processors.
std::vector<std::string> NoiseWarnings(const NoiseReadings& readings);

// This machine's readings: the system's files, CPUID, the load average.
NoiseReadings ReadNoiseReadings(bool pinned);

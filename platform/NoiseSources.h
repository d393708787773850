#pragma once

#include <optional>
#include <string>
#include <vector>

// What Linux tells of the things that disturb timings, read as they stand.
// A file the system does not have is nothing, not an error: many systems
// (virtual machines, other drivers) expose none of them.

// Where the processors' settings live; the tests point it at a fake tree.
inline constexpr const char* SystemCpuFolder = "/sys/devices/system/cpu";

// The frequency governor of each processor that has one
// (cpuN/cpufreq/scaling_governor), in processor order.
std::vector<std::string> ReadScalingGovernors(const std::string& cpuFolder = SystemCpuFolder);

// The first line of intel_pstate/no_turbo and of cpufreq/boost, trimmed.
std::optional<std::string> ReadNoTurboSetting(const std::string& cpuFolder = SystemCpuFolder);
std::optional<std::string> ReadBoostSetting(const std::string& cpuFolder = SystemCpuFolder);

// The load average of the last minute (getloadavg).
std::optional<double> ReadLoadAverage();

#include "NoiseSources.h"

// Windows has no processor folders of Linux, no frequency governor per
// processor and no load average: each reading is nothing, as on a Linux
// system that exposes none of them.

std::vector<std::string> ReadScalingGovernors(const std::string&) { return {}; }

std::optional<std::string> ReadNoTurboSetting(const std::string&) { return std::nullopt; }

std::optional<std::string> ReadBoostSetting(const std::string&) { return std::nullopt; }

std::optional<double> ReadLoadAverage() { return std::nullopt; }

/*
 * Reads processor settings from small text files and the load average from the C library. The file
 * readers share one helper that gives a trimmed first line or nothing. A single setting passes
 * that nothing on to the caller, while the governor list leaves the processor out, so a position
 * in the list need not equal a processor number.
 */
#include "NoiseSources.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <utility>

namespace {

// An empty file gives nothing, but a first line of blanks alone gives an empty string, which still
// counts as a value.
std::optional<std::string> ReadFirstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) return std::nullopt;
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  line.erase(std::find_if_not(line.rbegin(), line.rend(), blank).base(), line.end());
  line.erase(line.begin(), std::find_if_not(line.begin(), line.end(), blank));
  return line;
}

// The number of a "cpuN" entry; none for "cpufreq", "cpuidle" and the rest.
std::optional<int> ProcessorNumber(const std::string& name) {
  // The bare name "cpu" has to be refused here, because all_of is true for an empty range.
  if (name.size() <= 3 || name.compare(0, 3, "cpu") != 0) return std::nullopt;
  if (!std::all_of(name.begin() + 3, name.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  return static_cast<int>(std::strtol(name.c_str() + 3, nullptr, 10));
}

struct FolderCloser {
  void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

std::vector<std::string> ReadScalingGovernors(const std::string& cpuFolder) {
  const std::unique_ptr<DIR, FolderCloser> folder(opendir(cpuFolder.c_str()));
  if (!folder) return {};
  std::vector<std::pair<int, std::string>> governors;
  while (const dirent* entry = readdir(folder.get())) {
    const std::string name = entry->d_name;
    const std::optional<int> number = ProcessorNumber(name);
    if (!number) continue;
    if (auto governor = ReadFirstLine(cpuFolder + "/" + name + "/cpufreq/scaling_governor"))
      governors.emplace_back(*number, std::move(*governor));
  }
  // readdir promises no order. Pairs compare by number first, so cpu2 comes before cpu10, which
  // sorting by name would reverse.
  std::sort(governors.begin(), governors.end());
  std::vector<std::string> inOrder;
  for (auto& [number, governor] : governors) inOrder.push_back(std::move(governor));
  return inOrder;
}

std::optional<std::string> ReadNoTurboSetting(const std::string& cpuFolder) {
  return ReadFirstLine(cpuFolder + "/intel_pstate/no_turbo");
}

std::optional<std::string> ReadBoostSetting(const std::string& cpuFolder) {
  return ReadFirstLine(cpuFolder + "/cpufreq/boost");
}

std::optional<double> ReadLoadAverage() {
  double average;
  if (getloadavg(&average, 1) != 1) return std::nullopt;
  return average;
}

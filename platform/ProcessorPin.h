#pragma once

#include <optional>
#include <vector>

// The largest processor number a pin can name (the kernel's own limit, CONFIG_NR_CPUS, is at most 8192).
inline constexpr int LargestProcessorNumber = 8191;

// Keeps the calling thread, the one that runs the timed loops, on one
// logical processor for a while: the system then cannot move it between
// processors (and their caches and clocks) in the middle of a run.
class ScopedProcessorPin {
 public:
  // No processor: nothing changes. A pinning the system refuses raises
  // "cannot pin to processor N: <the system's text>".
  explicit ScopedProcessorPin(std::optional<int> processor);
  // The processors the thread was allowed before.
  ~ScopedProcessorPin();
  ScopedProcessorPin(const ScopedProcessorPin&) = delete;
  ScopedProcessorPin& operator=(const ScopedProcessorPin&) = delete;

 private:
  std::vector<int> previous_;
};

// The processors the calling thread may run on, in increasing order.
std::vector<int> AllowedProcessors();

/*
 * Narrows the calling thread to one logical processor and later gives it back the set it had. The
 * constructor saves that set through AllowedProcessors before it changes anything, and the
 * destructor passes it to the same setter; an empty saved set means there is nothing to restore.
 * The affinity calls act on whichever thread makes them, so a pin must be destroyed on the thread
 * that built it.
 */
#include "ProcessorPin.h"

#include "OperatingSystemError.h"

#include <sched.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int ProcessorSetSize = LargestProcessorNumber + 1;

struct CpuSetDeleter {
  void operator()(cpu_set_t* set) const { CPU_FREE(set); }
};
using CpuSet = std::unique_ptr<cpu_set_t, CpuSetDeleter>;

CpuSet EmptyCpuSet(int processors, std::size_t& bytes) {
  CpuSet set(CPU_ALLOC(processors));
  if (!set) throw std::bad_alloc();
  // The size is rounded up to whole mask words; the _S macros and the system calls must all get
  // this same size.
  bytes = CPU_ALLOC_SIZE(processors);
  CPU_ZERO_S(bytes, set.get());
  return set;
}

// Sets the calling thread's processors; the system's errno when it refuses.
int SetAllowedProcessors(const std::vector<int>& processors) {
  std::size_t bytes;
  const CpuSet set = EmptyCpuSet(ProcessorSetSize, bytes);
  for (int processor : processors) {
    if (processor < 0 || processor >= ProcessorSetSize) return EINVAL;
    CPU_SET_S(static_cast<std::size_t>(processor), bytes, set.get());
  }
  return sched_setaffinity(0, bytes, set.get()) == 0 ? 0 : errno;
}

}  // namespace

std::vector<int> AllowedProcessors() {
  std::size_t bytes;
  const CpuSet set = EmptyCpuSet(ProcessorSetSize, bytes);
  // The kernel refuses a set smaller than its own mask with EINVAL, hence one sized for the
  // largest processor number.
  if (sched_getaffinity(0, bytes, set.get()) != 0) RaiseLastOSError();
  std::vector<int> processors;
  for (int processor = 0; processor < ProcessorSetSize; ++processor)
    if (CPU_ISSET_S(static_cast<std::size_t>(processor), bytes, set.get())) processors.push_back(processor);
  return processors;
}

ScopedProcessorPin::ScopedProcessorPin(std::optional<int> processor) {
  if (!processor) return;
  previous_ = AllowedProcessors();
  const int error = SetAllowedProcessors({*processor});
  if (error != 0) {
    previous_.clear();
    throw std::runtime_error("cannot pin to processor " + std::to_string(*processor) + ": " + std::strerror(error));
  }
}

ScopedProcessorPin::~ScopedProcessorPin() {
  // Back to where it may run; a refusal here leaves it pinned, which harms nothing.
  if (!previous_.empty()) SetAllowedProcessors(previous_);
}

#include "ProcessorPin.h"

#include "OperatingSystemError.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

// A 32-bit process reaches the processors of its group through a 32-bit mask.
constexpr int MaskBits = static_cast<int>(sizeof(DWORD_PTR) * 8);

DWORD_PTR MaskOf(const std::vector<int>& processors) {
  DWORD_PTR mask = 0;
  for (int processor : processors) mask |= DWORD_PTR{1} << processor;
  return mask;
}

}  // namespace

std::vector<int> AllowedProcessors() {
  // The thread's own mask is only told when it is changed: set it to itself.
  DWORD_PTR process, system;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) RaiseLastOSError();
  const DWORD_PTR thread = SetThreadAffinityMask(GetCurrentThread(), process);
  if (thread == 0) RaiseLastOSError();
  SetThreadAffinityMask(GetCurrentThread(), thread);
  std::vector<int> processors;
  for (int processor = 0; processor < MaskBits; ++processor)
    if ((thread >> processor) & 1) processors.push_back(processor);
  return processors;
}

ScopedProcessorPin::ScopedProcessorPin(std::optional<int> processor) {
  if (!processor) return;
  const int number = *processor;
  if (number < 0 || number >= MaskBits)
    throw std::runtime_error("cannot pin to processor " + std::to_string(number) + ": a 32-bit process reaches only " +
                             std::to_string(MaskBits) + " processors");
  previous_ = AllowedProcessors();
  if (SetThreadAffinityMask(GetCurrentThread(), DWORD_PTR{1} << number) == 0) {
    const DWORD error = GetLastError();
    previous_.clear();
    throw std::runtime_error("cannot pin to processor " + std::to_string(number) + ": " +
                             OperatingSystemErrorMessage(static_cast<int>(error)));
  }
}

ScopedProcessorPin::~ScopedProcessorPin() {
  // Back to where it may run; a refusal here leaves it pinned, which harms nothing.
  if (!previous_.empty()) SetThreadAffinityMask(GetCurrentThread(), MaskOf(previous_));
}

#include "ProcessorThreads.h"

#include "OperatingSystemError.h"
#include "PinnedRun.h"

#include <windows.h>

#include <memory>

namespace {

// The thread's start: it owns its task from here.
DWORD WINAPI StartPinnedTask(void* argument) {
  RunPinnedTask(std::unique_ptr<ThreadTask>(static_cast<ThreadTask*>(argument)));
  return 0;
}

// The system's processors in the process's group: a 32-bit process sees at
// most 32 of them.
DWORD_PTR ProcessProcessors() {
  DWORD_PTR process, system;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) RaiseLastOSError();
  return system;
}

}  // namespace

std::uint32_t OnlineProcessorCount() { return static_cast<std::uint32_t>(OnlineProcessorIds().size()); }

std::vector<int> OnlineProcessorIds() {
  const DWORD_PTR processors = ProcessProcessors();
  std::vector<int> ids;
  for (int id = 0; id < static_cast<int>(sizeof processors * 8); ++id)
    if ((processors >> id) & 1) ids.push_back(id);
  return ids;
}

std::vector<std::uint32_t> RunPinnedOnEachProcessor(const std::vector<int>& processorIds,
                                                    std::uint32_t (*work)(),
                                                    std::chrono::milliseconds timeout) {
  const std::shared_ptr<PinnedRun> run = NewPinnedRun(processorIds.size());
  for (std::size_t slot = 0; slot < processorIds.size(); ++slot) {
    const int processor = processorIds[slot];
    if (processor < 0 || processor >= static_cast<int>(sizeof(DWORD_PTR) * 8))
      throw OperatingSystemError(ERROR_INVALID_PARAMETER);
    auto task = std::make_unique<ThreadTask>(ThreadTask{run, slot, work});
    // Suspended until pinned: the thread never runs anywhere else.
    const HANDLE thread = CreateThread(nullptr, 0, StartPinnedTask, task.get(), CREATE_SUSPENDED, nullptr);
    if (thread == nullptr) RaiseLastOSError();
    if (SetThreadAffinityMask(thread, DWORD_PTR{1} << processor) == 0) {
      const DWORD error = GetLastError();
      // Never started, it is ended here and never touches the task.
      TerminateThread(thread, 0);
      CloseHandle(thread);
      throw OperatingSystemError(static_cast<int>(error));
    }
    task.release();  // the thread owns it now
    ResumeThread(thread);
    CloseHandle(thread);
  }
  if (!AwaitPinnedRun(*run, timeout))
    throw OperatingSystemError(WAIT_TIMEOUT);
  return run->Slots;
}

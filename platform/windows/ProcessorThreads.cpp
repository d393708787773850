#include "ProcessorThreads.h"

#include "OperatingSystemError.h"

#include <windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

// Shared by the caller and every thread it started; the last owner frees it.
struct PinnedRun {
  std::mutex Lock;
  std::condition_variable Finished;
  std::vector<std::uint32_t> Slots;
  std::size_t FinishedCount = 0;
};

struct ThreadTask {
  std::shared_ptr<PinnedRun> Run;
  std::size_t Slot;
  std::uint32_t (*Work)();
};

DWORD WINAPI RunPinnedTask(void* argument) {
  std::unique_ptr<ThreadTask> task(static_cast<ThreadTask*>(argument));
  const std::uint32_t result = task->Work();
  {
    std::lock_guard<std::mutex> guard(task->Run->Lock);
    task->Run->Slots[task->Slot] = result;
    ++task->Run->FinishedCount;
  }
  task->Run->Finished.notify_all();
  return 0;
}

// The processors of the process's group that it may use: a 32-bit process
// sees at most 32 of them.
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
  auto run = std::make_shared<PinnedRun>();
  run->Slots.assign(processorIds.size(), 0);
  for (std::size_t slot = 0; slot < processorIds.size(); ++slot) {
    const int processor = processorIds[slot];
    if (processor < 0 || processor >= static_cast<int>(sizeof(DWORD_PTR) * 8))
      throw OperatingSystemError(ERROR_INVALID_PARAMETER);
    auto task = std::make_unique<ThreadTask>(ThreadTask{run, slot, work});
    // Suspended until pinned: the thread never runs anywhere else.
    const HANDLE thread = CreateThread(nullptr, 0, RunPinnedTask, task.get(), CREATE_SUSPENDED, nullptr);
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
  std::unique_lock<std::mutex> guard(run->Lock);
  if (!run->Finished.wait_for(guard, timeout, [&] { return run->FinishedCount == processorIds.size(); }))
    throw OperatingSystemError(WAIT_TIMEOUT);
  return run->Slots;
}

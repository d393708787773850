#pragma once

// The shared part of RunPinnedOnEachProcessor: each system starts and pins
// the threads its own way.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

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

// The run of the given number of threads, each slot 0 until its thread ends.
inline std::shared_ptr<PinnedRun> NewPinnedRun(std::size_t threads) {
  auto run = std::make_shared<PinnedRun>();
  run->Slots.assign(threads, 0);
  return run;
}

// What each thread does once pinned: the work, its result into its slot.
inline void RunPinnedTask(std::unique_ptr<ThreadTask> task) {
  const std::uint32_t result = task->Work();
  {
    std::lock_guard<std::mutex> guard(task->Run->Lock);
    task->Run->Slots[task->Slot] = result;
    ++task->Run->FinishedCount;
  }
  task->Run->Finished.notify_all();
}

// Whether every thread finished within the timeout.
inline bool AwaitPinnedRun(PinnedRun& run, std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> guard(run.Lock);
  return run.Finished.wait_for(guard, timeout, [&] { return run.FinishedCount == run.Slots.size(); });
}

/*
 * Worker threads draw chunk numbers from one shared atomic counter, so a slow chunk holds up only
 * its own worker. The calling thread sleeps on a condition variable, waking at intervals to report
 * progress, then joins the workers and rethrows a stored failure. The queue lives on the caller's
 * stack and refers to the caller's work function, so the threads must be joined before the call
 * returns.
 */
#include "ParallelChunks.h"

#include "ProcessorThreads.h"
#include "X87.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr std::chrono::milliseconds ProgressInterval{250};

class ChunkQueue {
 public:
  ChunkQueue(std::uint64_t chunkCount, const std::function<void(std::uint64_t)>& work)
      : chunkCount_(chunkCount), work_(work) {}

  void RunWorker() {
    ResetX87State();
    try {
      for (;;) {
        if (stopped_.load()) break;
        const std::uint64_t chunk = next_.fetch_add(1);
        if (chunk >= chunkCount_) break;
        work_(chunk);
        done_.fetch_add(1);
      }
    } catch (...) {
      // Stop takes and releases lock_ itself, so it has to finish before the guard below locks the
      // same non-recursive mutex. The failed chunk is not counted in done_.
      Stop(std::current_exception());
    }
    std::lock_guard<std::mutex> guard(lock_);
    ++finishedWorkers_;
    finished_.notify_all();
  }

  // Waits for the given number of workers, reporting progress meanwhile.
  void WaitFor(std::size_t workers, const ChunkProgress& progress) {
    std::unique_lock<std::mutex> guard(lock_);
    while (!finished_.wait_for(guard, ProgressInterval, [&] { return finishedWorkers_ == workers; }))
      if (progress) progress(done_.load(), chunkCount_);
    if (progress) progress(done_.load(), chunkCount_);
  }

  void Stop(std::exception_ptr failure) {
    std::lock_guard<std::mutex> guard(lock_);
    if (!failure_) failure_ = failure;
    stopped_.store(true);
  }

  // Reads without the lock, so it is called only once the workers are joined.
  std::exception_ptr Failure() const { return failure_; }

 private:
  const std::uint64_t chunkCount_;
  const std::function<void(std::uint64_t)>& work_;
  std::atomic<std::uint64_t> next_{0};
  std::atomic<std::uint64_t> done_{0};
  std::atomic<bool> stopped_{false};
  std::mutex lock_;
  std::condition_variable finished_;
  std::size_t finishedWorkers_ = 0;
  std::exception_ptr failure_;
};

}  // namespace

void RunChunksOnAllProcessors(std::uint64_t chunkCount, const std::function<void(std::uint64_t chunk)>& work,
                              const ChunkProgress& progress) {
  ChunkQueue queue(chunkCount, work);
  // One worker even for no chunks, and no more workers than chunks: 3 chunks on 8 processors start
  // 3 threads.
  const std::size_t workerCount =
      static_cast<std::size_t>(std::clamp<std::uint64_t>(chunkCount, 1, std::max(OnlineProcessorCount(), 1u)));
  std::vector<std::thread> workers;
  workers.reserve(workerCount);
  try {
    for (std::size_t i = 0; i < workerCount; ++i) workers.emplace_back([&queue] { queue.RunWorker(); });
  } catch (...) {
    // The threads already running end after their current chunk.
    queue.Stop(std::current_exception());
  }
  // The number actually started, not workerCount: after a failed start, waiting for the planned
  // number would never end.
  queue.WaitFor(workers.size(), progress);
  for (std::thread& worker : workers) worker.join();
  if (queue.Failure()) std::rethrow_exception(queue.Failure());
}

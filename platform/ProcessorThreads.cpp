/*
 * Finds the online processors and runs a function once on each, in detached threads whose affinity
 * is set before they start. Each thread gets a ThreadTask with the shared run, its slot and the
 * function; the caller then waits on the run and returns a copy of its slots. No thread is joined,
 * so shared ownership of the run is what lets a late thread finish after the caller has left with
 * a timeout.
 */
#include "ProcessorThreads.h"

#include "OperatingSystemError.h"
#include "PinnedRun.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The thread's start: it owns its task from here.
void* StartPinnedTask(void* argument) {
  RunPinnedTask(std::unique_ptr<ThreadTask>(static_cast<ThreadTask*>(argument)));
  return nullptr;
}

// Pairs init with destroy, so the throws in the launch loop still release the attributes.
class ThreadAttributes {
 public:
  ThreadAttributes() {
    if (const int error = pthread_attr_init(&attributes_)) throw OperatingSystemError(error);
  }
  ~ThreadAttributes() { pthread_attr_destroy(&attributes_); }
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;
  pthread_attr_t* Get() { return &attributes_; }

 private:
  pthread_attr_t attributes_;
};

// Parses the kernel's list form, e.g. "0-3,6,8-9".
std::vector<int> ParseProcessorList(const std::string& list) {
  std::vector<int> ids;
  std::stringstream ranges(list);
  std::string range;
  while (std::getline(ranges, range, ',')) {
    const std::size_t dash = range.find('-');
    // Without a dash, substr(0, npos) takes the whole piece: "6" gives first and last 6, while
    // "8-9" gives 8 and 9. Text that is no number makes stoi throw, which OnlineProcessorIds
    // catches.
    const int first = std::stoi(range.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(range.substr(dash + 1));
    for (int id = first; id <= last; ++id) ids.push_back(id);
  }
  return ids;
}

}  // namespace

std::uint32_t OnlineProcessorCount() {
  const long count = sysconf(_SC_NPROCESSORS_ONLN);
  if (count < 1) RaiseLastOSError();
  return static_cast<std::uint32_t>(count);
}

std::vector<int> OnlineProcessorIds() {
  std::ifstream online("/sys/devices/system/cpu/online");
  std::string list;
  if (online && std::getline(online, list) && !list.empty()) {
    try {
      return ParseProcessorList(list);
    } catch (const std::exception&) {
      // Fall through to the plain numbering below.
    }
  }
  // Reached when the list is missing, empty or does not parse; a count of 4 gives 0, 1, 2, 3.
  std::vector<int> ids;
  for (std::uint32_t id = 0; id < OnlineProcessorCount(); ++id) ids.push_back(static_cast<int>(id));
  return ids;
}

std::vector<std::uint32_t> RunPinnedOnEachProcessor(const std::vector<int>& processorIds,
                                                    std::uint32_t (*work)(),
                                                    std::chrono::milliseconds timeout) {
  const std::shared_ptr<PinnedRun> run = NewPinnedRun(processorIds.size());
  for (std::size_t slot = 0; slot < processorIds.size(); ++slot) {
    ThreadAttributes attributes;
    cpu_set_t processor;
    CPU_ZERO(&processor);
    CPU_SET(processorIds[slot], &processor);
    // Pinned at creation: the thread never runs anywhere else.
    if (const int error = pthread_attr_setaffinity_np(attributes.Get(), sizeof processor, &processor))
      throw OperatingSystemError(error);
    if (const int error = pthread_attr_setdetachstate(attributes.Get(), PTHREAD_CREATE_DETACHED))
      throw OperatingSystemError(error);
    auto task = std::make_unique<ThreadTask>(ThreadTask{run, slot, work});
    pthread_t thread;
    // The pointer is only lent here, so a failed creation still frees the task through unique_ptr.
    // After a success, release() must follow: the new thread may already have deleted the task,
    // and release() does not touch it.
    if (const int error = pthread_create(&thread, attributes.Get(), StartPinnedTask, task.get()))
      throw OperatingSystemError(error);
    task.release();  // the thread owns it now
  }
  // The wait begins only after the last thread has been created.
  if (!AwaitPinnedRun(*run, timeout))
    throw OperatingSystemError(ETIMEDOUT);
  return run->Slots;
}

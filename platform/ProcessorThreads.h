#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

// The logical processors the system has online, and short threads pinned
// to them.

// sysconf(_SC_NPROCESSORS_ONLN).
std::uint32_t OnlineProcessorCount();

// The ids of the online processors in increasing order: logical processor i
// of the tool is the i-th of them.
std::vector<int> OnlineProcessorIds();

// Runs work once on each of the given processors, each in its own thread
// pinned to it before it runs, and waits at most `timeout` for all of them.
// Slot i receives the result of the thread on processor i. A thread the
// system refuses to create or pin, and a wait that runs out, raise the
// operating-system error; threads already started keep their slots valid
// until they end.
std::vector<std::uint32_t> RunPinnedOnEachProcessor(const std::vector<int>& processorIds,
                                                    std::uint32_t (*work)(),
                                                    std::chrono::milliseconds timeout);

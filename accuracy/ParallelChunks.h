#pragma once

#include <cstdint>
#include <functional>

// Work split into numbered chunks and spread over every online processor.

// chunksDone of chunkCount, reported from the calling thread while the work
// runs (about four times a second) and once at the end.
using ChunkProgress = std::function<void(std::uint64_t chunksDone, std::uint64_t chunkCount)>;

// Calls work(chunk) once for each chunk in [0, chunkCount), in threads that
// take the next chunk as they finish one, and returns when all are done.
// Each thread starts from the tool's x87 state. The first exception a chunk
// raises stops the others taking new chunks and is raised here.
void RunChunksOnAllProcessors(std::uint64_t chunkCount, const std::function<void(std::uint64_t chunk)>& work,
                              const ChunkProgress& progress);

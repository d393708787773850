/*
 * Reads the machine's physical memory in bytes; 0 means the query failed.
 */
#include "SystemMemory.h"

#include <windows.h>

std::uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status;
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullTotalPhys;
}

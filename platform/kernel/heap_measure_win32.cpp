// SPDX-License-Identifier: MIT
// What the process may still allocate on Windows: the smaller of the
// physical memory available and the room left in its address space.
#include <windows.h>

#include <algorithm>

#include "platform/kernel/heap_measure.h"

namespace qor::kernel {

uint64_t MeasuredHeapBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return UINT64_MAX;
  return std::min<uint64_t>(status.ullAvailPhys, status.ullAvailVirtual);
}

}  // namespace qor::kernel

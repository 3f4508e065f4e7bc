// SPDX-License-Identifier: MIT
// What the process may still allocate, as this system measures it: the
// smaller of the room left under its address-space limit and the memory
// the system has available.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/kernel/heap_measure.h"

namespace qor::kernel {
namespace {

constexpr uint64_t kUnlimited = UINT64_MAX;

uint64_t AvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  uint64_t value = 0;
  std::string unit;
  while (meminfo >> key >> value) {
    std::getline(meminfo, unit);
    if (key == "MemAvailable:") return value * 1024;
  }
  return kUnlimited;
}

uint64_t AddressSpaceHeadroom() {
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnlimited;
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  const uint64_t used = pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

}  // namespace

uint64_t MeasuredHeapBytes() { return std::min(AvailableMemory(), AddressSpaceHeadroom()); }

}  // namespace qor::kernel

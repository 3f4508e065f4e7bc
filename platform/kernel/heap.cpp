// The heap queries. There is one flat heap, and what matters to the saver
// is what the process may really still allocate: the smaller of the room
// left under its address-space limit and the memory the system has
// available. QORSCR_HEAP=BYTES replaces the measurement (tests and users
// who want to see the low-memory path).
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/kernel/kernel.h"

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

// A decimal byte count; false for anything else.
bool ParseBytes(const char* text, uint64_t* out) {
  if (!text || !*text) return false;
  uint64_t v = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(*p - '0');
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  *out = v;
  return true;
}

DWORD HeapBytes() {
  uint64_t bytes = 0;
  if (!ParseBytes(std::getenv("QORSCR_HEAP"), &bytes)) {
    bytes = std::min(AvailableMemory(), AddressSpaceHeadroom());
  }
  return static_cast<DWORD>(std::min<uint64_t>(bytes, 0xFFFFFFFFu));
}

}  // namespace

DWORD GetFreeSpace(UINT flags) {
  (void)flags;
  return HeapBytes();
}

DWORD GlobalCompact(DWORD minFree) {
  (void)minFree;
  return HeapBytes();
}

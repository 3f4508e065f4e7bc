// SPDX-License-Identifier: MIT
// The heap queries. There is one flat heap, and what matters to the saver
// is what the process may really still allocate: the smaller of the room
// left under its address-space limit and the memory the system has
// available. QORSCR_HEAP=BYTES replaces the measurement (tests and users
// who want to see the low-memory path).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/kernel/heap_measure.h"
#include "platform/kernel/kernel.h"

namespace {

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
    bytes = qor::kernel::MeasuredHeapBytes();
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

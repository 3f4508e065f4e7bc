// SPDX-License-Identifier: MIT
#include "platform/host/secret_memory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#endif

namespace qor::host {

void MakeProcessUndumpable() {
#ifdef __linux__
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
#endif
  // Windows writes no core files of its own accord.
}

void KeepOutOfSwap(const void* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return;
#ifdef _WIN32
  VirtualLock(const_cast<void*>(bytes), size);
#else
  mlock(bytes, size);  // rounded out to whole pages by the system
#endif
}

}  // namespace qor::host

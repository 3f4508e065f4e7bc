// SPDX-License-Identifier: MIT
#include "saver/memory_check.h"

namespace qor::saver {

// The products wrap in 32 bits as they always have; for the accepted range
// (1 to 16383 points) they are far below the wrap.
uint32_t RequiredFreeMemory(int16_t maxPoints) {
  return static_cast<uint32_t>(static_cast<int32_t>(maxPoints)) * 24u;
}

uint32_t RequiredLargestBlock(int16_t maxPoints) {
  return static_cast<uint32_t>(static_cast<int32_t>(maxPoints)) * 4u;
}

bool EnoughMemory(int16_t maxPoints, uint32_t freeInAll, uint32_t largestBlock) {
  return freeInAll >= RequiredFreeMemory(maxPoints) &&
         largestBlock >= RequiredLargestBlock(maxPoints);
}

}  // namespace qor::saver
